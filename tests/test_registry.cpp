/*
 * Checks how GetKeyValue reads one registry value and, except on Windows, how LinuxRegistry
 * answers the same calls from a search path. The reading tests fill a FakeRegistry, go through the
 * read helper, and then look at the result and, where it matters, at the opens, queries and closes
 * the fake recorded. The Linux tests create real files in a temporary directory, build a PATH from
 * it, and ask through the same helper, through the raw open, query and close calls, or both. Each
 * test makes its own registry, so no recorded call or stored value carries over to the next one.
 */
#include "fake_registry.h"
#include "registry.h"
#ifndef _WIN32
#include "registry_linux.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vemo;

namespace QTest {
// Lets QCOMPARE show both texts when it fails. The size is passed along because these texts may
// hold NUL bytes, at which a plain C string would end.
template <> char* toString(const std::string& text) {
    return toPrettyCString(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace QTest

namespace {

const std::string TestKey = "Software\\VemoTest";
const std::string TestValue = "Name";
// Put into the text before each read, so that a text left alone can be told from one that was
// emptied: an untouched result equals this, a cleared one equals "".
const std::string CallerText = "caller's text";

// Outcome of one read. When the read throws, ok stays false, so a test that must tell the two
// kinds of failure apart has to look at unreadable too.
struct Read {
    bool ok;
    std::string text;
    bool unreadable = false; // the read threw UnreadableValue
};

// Calls GetKeyValue with the caller's text already in place and turns UnreadableValue into a flag.
// The text is kept as GetKeyValue left it even after a throw, which lets the tests check it in
// that case as well. Any other exception passes through and fails the test.
Read read(Registry& registry, RegKey root = HkeyLocalMachine, const std::string& key = TestKey,
          const std::string& value = TestValue) {
    Read result{false, CallerText};
    try {
        result.ok = GetKeyValue(registry, root, key, value, result.text);
    } catch (const UnreadableValue&) {
        result.unreadable = true;
    }
    return result;
}

// Copies by length, so NUL bytes inside or at the end of the data reach the registry.
std::string bytes(const QByteArray& data) {
    return data.toStdString();
}

} // namespace

// Holds no members and no init or cleanup slot: whatever a test needs is a local of that test. Qt
// Test runs a slot whose name ends in _data first, then its partner once for each row added there.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void opensWithOptionsZeroAndQueryAccess();
    void offersBufferOf1024Nuls();
    void longValueAskedForAgain_data();
    void longValueAskedForAgain();
    void valueGrownBetweenQueriesFails();
    void readsString_data();
    void readsString();
    void readsDword_data();
    void readsDword();
    void otherTypesKeepCallerText_data();
    void otherTypesKeepCallerText();
    void failuresEmptyText_data();
    void failuresEmptyText();
#ifndef _WIN32
    void linuxFindsProgram_data();
    void linuxFindsProgram();
    void linuxAnswersOnlyMsinfoPath_data();
    void linuxAnswersOnlyMsinfoPath();
    void linuxKeepsOddPathUnchanged();
    void linuxKeepsToOfferedSize();
    void linuxReadsLongPath_data();
    void linuxReadsLongPath();
#endif
};

void TestRegistry::opensWithOptionsZeroAndQueryAccess() {
    // The key is opened under the root and name given, with options 0 and access mask 0x2003F.
    FakeRegistry registry;
    // Uses a root other than the helper's default, so a root fixed inside GetKeyValue would show
    // up here.
    registry.addValue(HkeyCurrentUser, TestKey, TestValue, RegSz, "x");
    QVERIFY(read(registry, HkeyCurrentUser).ok);
    QCOMPARE(registry.opens.size(), std::size_t{1});
    QCOMPARE(registry.opens[0].root, HkeyCurrentUser);
    QCOMPARE(registry.opens[0].subKey, TestKey);
    QCOMPARE(registry.opens[0].options, 0u);
    QCOMPARE(registry.opens[0].samDesired, 0x2003Fu);
}

void TestRegistry::offersBufferOf1024Nuls() {
    // The value is asked for once, on the opened key, into 1024 bytes that are all NUL.
    FakeRegistry registry;
    registry.addValue(HkeyLocalMachine, TestKey, TestValue, RegSz, "x");
    QVERIFY(read(registry).ok);
    QCOMPARE(registry.queries.size(), std::size_t{1});
    // The handle queried must be the one later closed, which ties the query to the key that was
    // opened.
    QCOMPARE(registry.queries[0].key, registry.closes.at(0));
    QCOMPARE(registry.queries[0].valueName, TestValue);
    QCOMPARE(registry.queries[0].offered, 1024u);
    QVERIFY(registry.queries[0].offeredAllNul);
}

// The lengths include the terminating NUL. 1024 still fits the first buffer exactly; 1025 is the
// first length that needs a second query.
void TestRegistry::longValueAskedForAgain_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<uint>>("offered");

    QTest::newRow("1023 bytes: once") << 1023 << QList<uint>{1024};
    QTest::newRow("1024 bytes: once") << 1024 << QList<uint>{1024};
    QTest::newRow("1025 bytes: again with 1025") << 1025 << QList<uint>{1024, 1025};
    QTest::newRow("3001 bytes: again with 3001") << 3001 << QList<uint>{1024, 3001};
}

void TestRegistry::longValueAskedForAgain() {
    // A value that does not fit in 1024 bytes is asked for once more, on the same key, into as
    // many NUL bytes as the registry said it needs.
    QFETCH(int, length);
    QFETCH(QList<uint>, offered);
    FakeRegistry registry;
    // The length counts the NUL: 1025 gives 1024 letters and one NUL. Appending the character '\0'
    // adds a byte, whereas appending the literal "\0" would add nothing.
    const std::string stored = std::string(static_cast<std::size_t>(length) - 1, 'v') + '\0';
    registry.addValue(HkeyLocalMachine, TestKey, TestValue, RegSz, stored);
    const Read result = read(registry);
    QVERIFY(result.ok);
    QCOMPARE(result.text, stored.substr(0, stored.size() - 1));
    // Must come before the loop: a failed QCOMPARE leaves the test, so offered is not indexed past
    // its end when there were more queries than expected.
    QCOMPARE(registry.queries.size(), static_cast<std::size_t>(offered.size()));
    for (std::size_t i = 0; i < registry.queries.size(); ++i) {
        QCOMPARE(registry.queries[i].offered, offered[static_cast<qsizetype>(i)]);
        QVERIFY(registry.queries[i].offeredAllNul);
        QCOMPARE(registry.queries[i].key, registry.closes.at(0));
    }
    // Two queries still mean one open and one close.
    QVERIFY(registry.eachOpenedKeyClosedOnce());
}

void TestRegistry::valueGrownBetweenQueriesFails() {
    // A value that has grown again by the second query is not read: two queries, then failure.
    FakeRegistry registry;
    registry.addValue(HkeyLocalMachine, TestKey, TestValue, RegSz, std::string(2000, 'w'));
    // The first query is refused with 2000 as the size needed; the value then grows, so the second
    // buffer of 2000 bytes is too small again. A reader that kept retrying would make a third
    // query and fail the count below.
    registry.growAfterRefusal(10);
    const Read result = read(registry);
    QVERIFY(!result.ok);
    // Emptied, not left as the caller's text: a failed read must not pass for an old value.
    QCOMPARE(result.text, std::string());
    QCOMPARE(registry.queries.size(), std::size_t{2});
    QCOMPARE(registry.queries[1].offered, 2000u);
    QVERIFY(registry.eachOpenedKeyClosedOnce());
}

void TestRegistry::readsString_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");

    // The text has 15 characters; the explicit size of 16 takes in the literal's own NUL.
    QTest::newRow("with its NUL") << QByteArray("C:\\msinfo32.exe", 16)
                                  << QByteArray("C:\\msinfo32.exe");
    QTest::newRow("without a NUL") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("one character") << QByteArray("x") << QByteArray("x");
    // One byte that is a NUL is a valid empty string and reads as success. A value of no bytes at
    // all is a different case, which throws; see failuresEmptyText_data.
    QTest::newRow("only a NUL") << QByteArray(1, '\0') << QByteArray();
    QTest::newRow("1024 with NUL") << QByteArray(1023, 'a') + '\0' << QByteArray(1023, 'a');
    // Fills the first buffer to its last byte with no NUL. That byte belongs to the text, so
    // dropping the last byte without looking at it would lose a letter.
    QTest::newRow("1024 without NUL") << QByteArray(1024, 'b') << QByteArray(1024, 'b');
    QTest::newRow("1025 with NUL") << QByteArray(1024, 'c') + '\0' << QByteArray(1024, 'c');
    QTest::newRow("1025 without NUL") << QByteArray(1025, 'd') << QByteArray(1025, 'd');
    QTest::newRow("3001 with NUL") << QByteArray(3000, 'e') + '\0' << QByteArray(3000, 'e');
    // Of two NULs at the end only one is the terminator; the text keeps the other and is 3 bytes
    // long.
    QTest::newRow("only the last NUL dropped") << QByteArray("ab\0\0", 4) << QByteArray("ab\0", 3);
    QTest::newRow("inner NUL kept") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
    // Bytes above 0x7F must come back unconverted; a change to UTF-8 would make each of them two
    // bytes.
    QTest::newRow("ANSI bytes as stored")
        << QByteArray("\xe4\xf6\xfc\0", 4) << QByteArray("\xe4\xf6\xfc");
}

void TestRegistry::readsString() {
    // A REG_SZ comes back byte for byte, less a terminating NUL if it has one.
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);
    FakeRegistry registry;
    registry.addValue(HkeyLocalMachine, TestKey, TestValue, RegSz, bytes(stored));
    const Read result = read(registry);
    QVERIFY(result.ok);
    QCOMPARE(result.text, bytes(expected));
    QVERIFY(registry.eachOpenedKeyClosedOnce());
}

void TestRegistry::readsDword_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << QByteArray(4, '\0') << "0";
    // The zeros at the end are part of the number. Dropping a last NUL, as for a REG_SZ, would
    // leave three bytes.
    QTest::newRow("1, last byte NUL") << QByteArray("\x01\0\0\0", 4) << "1";
    // A zero first byte must not end the value as it would a C string: 0 + 1 * 256 = 256.
    QTest::newRow("256, first byte NUL") << QByteArray("\0\x01\0\0", 4) << "256";
    // Bytes 78 56 34 12 make 0x12345678, which is 305419896; the opposite byte order would give
    // 0x78563412.
    QTest::newRow("305419896, low byte first") << QByteArray("\x78\x56\x34\x12", 4) << "305419896";
    // Bytes 00 00 00 80 make 0x80000000. Read as a signed 32-bit number it would print as
    // -2147483648.
    QTest::newRow("2147483648, not negative") << QByteArray("\0\0\0\x80", 4) << "2147483648";
    QTest::newRow("4294967295") << QByteArray(4, '\xff') << "4294967295";
}

void TestRegistry::readsDword() {
    // A REG_DWORD is four bytes, least significant first, given back in plain decimal.
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    FakeRegistry registry;
    registry.addValue(HkeyLocalMachine, TestKey, TestValue, RegDword, bytes(stored));
    const Read result = read(registry);
    QVERIFY(result.ok);
    QCOMPARE(result.text, expected.toStdString());
    QVERIFY(registry.eachOpenedKeyClosedOnce());
}

void TestRegistry::otherTypesKeepCallerText_data() {
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("stored");

    // The braces give each constant the column's exact type, which Qt Test requires of streamed
    // row data.
    QTest::newRow("REG_NONE") << uint{RegNone} << QByteArray("x");
    // 12 characters and the NUL make 13 bytes. The value is neither expanded nor copied out as a
    // string.
    QTest::newRow("REG_EXPAND_SZ") << uint{RegExpandSz} << QByteArray("%SystemRoot%", 13);
    QTest::newRow("REG_BINARY") << uint{RegBinary} << QByteArray("\x01\x02\x03");
    QTest::newRow("REG_MULTI_SZ") << uint{RegMultiSz} << QByteArray("a\0b\0\0", 5);
    QTest::newRow("REG_QWORD") << uint{RegQword} << QByteArray(8, '\x01');
    QTest::newRow("unknown type") << 0xFFFFFFFFu << QByteArray("1234");
}

void TestRegistry::otherTypesKeepCallerText() {
    // A value of any other type counts as read but leaves the caller's text as it was.
    QFETCH(uint, type);
    QFETCH(QByteArray, stored);
    FakeRegistry registry;
    registry.addValue(HkeyLocalMachine, TestKey, TestValue, type, bytes(stored));
    const Read result = read(registry);
    // Success alone therefore does not prove that the text came from the registry: a caller who
    // wants to notice another type must set the text beforehand.
    QVERIFY(result.ok);
    QCOMPARE(result.text, CallerText);
    QVERIFY(registry.eachOpenedKeyClosedOnce());
}

void TestRegistry::failuresEmptyText_data() {
    QTest::addColumn<bool>("keyExists");
    QTest::addColumn<bool>("valueExists");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("stored");
    // What the fake gives as the value's size in place of the real one, for registries whose
    // answer does not agree with the bytes written.
    QTest::addColumn<int>("reportedSize"); // -1: what was written
    QTest::addColumn<bool>("unreadable");  // a value of no bytes is an error

    QTest::newRow("missing key") << false << false << uint{RegSz} << QByteArray() << -1 << false;
    QTest::newRow("missing value") << true << false << uint{RegSz} << QByteArray() << -1 << false;
    // Too long for the first 1024 bytes as well as no valid DWORD, so being asked for again must
    // not turn it into a success.
    QTest::newRow("2000 bytes of DWORD")
        << true << true << uint{RegDword} << QByteArray(2000, 1) << -1 << false;
    QTest::newRow("empty REG_SZ") << true << true << uint{RegSz} << QByteArray() << -1 << true;
    // A filled REG_BINARY counts as read and is ignored, but an empty one throws: having no bytes
    // is an error whatever the type.
    QTest::newRow("empty REG_BINARY")
        << true << true << uint{RegBinary} << QByteArray() << -1 << true;
    QTest::newRow("empty DWORD") << true << true << uint{RegDword} << QByteArray() << -1 << true;
    // A DWORD must have exactly four bytes. This row and the two after it try one byte fewer, one
    // more, and twice as many.
    QTest::newRow("3-byte DWORD") << true << true << uint{RegDword} << QByteArray("\x01\x02\x03")
                                  << -1 << false;
    QTest::newRow("5-byte DWORD") << true << true << uint{RegDword}
                                  << QByteArray("\x01\x02\x03\x04\x05") << -1 << false;
    QTest::newRow("8-byte DWORD") << true << true << uint{RegDword} << QByteArray(8, 1) << -1
                                  << false;
    // The query succeeds but claims one byte more than the 1024 offered. Trusting that size would
    // read past the end of the buffer.
    QTest::newRow("success claiming 1025 bytes")
        << true << true << uint{RegSz} << QByteArray("abc") << 1025 << false;
    // Three bytes are written, yet the size reported is 0. The size decides, so this is treated
    // like an empty value.
    QTest::newRow("success claiming 0 bytes")
        << true << true << uint{RegSz} << QByteArray("abc") << 0 << true;
}

void TestRegistry::failuresEmptyText() {
    // A value that cannot be read leaves the text empty and returns false, or throws when it has
    // no bytes; a key that was opened is closed once, and one that failed to open is never
    // closed.
    QFETCH(bool, keyExists);
    QFETCH(bool, valueExists);
    QFETCH(uint, type);
    QFETCH(QByteArray, stored);
    QFETCH(int, reportedSize);
    QFETCH(bool, unreadable);
    FakeRegistry registry;
    if (keyExists)
        registry.addKey(HkeyLocalMachine, TestKey);
    if (valueExists)
        registry.addValue(HkeyLocalMachine, TestKey, TestValue, type, bytes(stored));
    // Without this check -1 would be cast to 4294967295 and reported as a size.
    if (reportedSize >= 0)
        registry.reportSize(static_cast<std::uint32_t>(reportedSize));
    const Read result = read(registry);
    QVERIFY(!result.ok);
    QCOMPARE(result.unreadable, unreadable);
    // Holds for the rows that throw too, so the text has been emptied by the time the exception
    // leaves GetKeyValue.
    QCOMPARE(result.text, std::string());
    QCOMPARE(registry.openedCount(), keyExists ? 1 : 0);
    QVERIFY(registry.eachOpenedKeyClosedOnce());
}

#ifndef _WIN32

namespace {

const std::string MsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// Runs a test from a directory of its own, and goes back when done.
class CurrentDirectory {
public:
    // The old directory is taken in the initializer, before the body changes it; afterwards it
    // could no longer be asked for.
    explicit CurrentDirectory(const QString& path) : previous_(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    // Runs also when a failed check returns early from the test, so later tests do not start in a
    // directory that is gone.
    ~CurrentDirectory() { QDir::setCurrent(previous_); }
    // A copy would go back to the old directory a second time, at the end of its own life.
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    QString previous_;
};

// Creates missing parent directories, writes a small script and sets its permissions. Returns
// false if opening, writing or setting permissions fails; a parent that could not be made shows up
// as a failed open.
bool makeFile(const QString& path, bool executable) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n") < 0)
        return false;
    file.close();
    // Set outright, so whether the file is executable does not depend on the umask of the process
    // running the tests.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return file.setPermissions(permissions);
}

// Each entry is "kind:path" under root; kind x is an executable file, f a plain file, d a
// directory, l a link to an executable file elsewhere.
bool makeEntries(const QString& root, const QStringList& entries) {
    for (const QString& entry : entries) {
        // Skips the kind and the colon: "x:d1/hardinfo" becomes root/d1/hardinfo.
        const QString path = root + '/' + entry.mid(2);
        const QChar kind = entry.at(0);
        // Stays false for an unknown kind, so a mistyped entry fails the setup and not some later
        // check.
        bool made = false;
        if (kind == 'x' || kind == 'f') {
            made = makeFile(path, kind == 'x');
        } else if (kind == 'd') {
            made = QDir().mkpath(path);
        } else if (kind == 'l') {
            // Neither this directory nor this name is one a search would hit, so the program can
            // be found only through the link.
            const QString target = root + "/elsewhere/program";
            QDir().mkpath(QFileInfo(path).path());
            made = makeFile(target, true) && QFile::link(target, path);
        }
        if (!made)
            return false;
    }
    return true;
}

} // namespace

void TestRegistry::linuxFindsProgram_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("path");     // @ stands for the test's directory
    QTest::addColumn<QString>("expected"); // empty: not found

    // The order of names comes before the order of directories: hardinfo2 wins from the last
    // directory although d1 and d2 hold the other two.
    QTest::newRow("hardinfo2 first, whatever the directory order")
        << QStringList{"x:d1/kinfocenter", "x:d2/hardinfo", "x:d3/hardinfo2"} << "@/d1:@/d2:@/d3"
        << "@/d3/hardinfo2";
    QTest::newRow("hardinfo before kinfocenter")
        << QStringList{"x:d1/kinfocenter", "x:d2/hardinfo"} << "@/d1:@/d2"
        << "@/d2/hardinfo";
    QTest::newRow("kinfocenter alone") << QStringList{"x:d2/kinfocenter"} << "@/d1:@/d2"
                                       << "@/d2/kinfocenter";
    // PATH lists d2 before d1, so a search that sorted the directories would give the wrong one.
    QTest::newRow("first directory on PATH wins")
        << QStringList{"x:d1/hardinfo", "x:d2/hardinfo"} << "@/d2:@/d1"
        << "@/d2/hardinfo";
    QTest::newRow("plain file skipped")
        << QStringList{"f:d1/hardinfo2", "x:d2/hardinfo2"} << "@/d1:@/d2"
        << "@/d2/hardinfo2";
    // Directories normally carry execute permission, so a test of that bit alone would accept
    // d1/hardinfo2.
    QTest::newRow("directory skipped")
        << QStringList{"d:d1/hardinfo2", "x:d2/hardinfo"} << "@/d1:@/d2"
        << "@/d2/hardinfo";
    // The answer is the path of the link on PATH, not the file it points to.
    QTest::newRow("link to a program counts, as named") << QStringList{"l:d1/hardinfo2"} << "@/d1"
                                                        << "@/d1/hardinfo2";
    QTest::newRow("names are case-sensitive and whole")
        << QStringList{"x:d1/Hardinfo", "x:d1/hardinfo2.sh", "x:d1/kinfocenter5"} << "@/d1"
        << "";
    QTest::newRow("nothing installed") << QStringList{"d:d1"} << "@/d1"
                                       << "";
    QTest::newRow("missing directory passed over")
        << QStringList{"x:d1/hardinfo"} << "@/nowhere:@/d1"
        << "@/d1/hardinfo";
    // The slash is not doubled in the answer.
    QTest::newRow("trailing slash") << QStringList{"x:d1/hardinfo"} << "@/d1/"
                                    << "@/d1/hardinfo";
    QTest::newRow("empty PATH") << QStringList{"x:cwd/hardinfo2"} << ""
                                << "";
    // Shells take an empty PATH entry as the current directory. The copy in cwd has the name
    // searched for first, so it would win over kinfocenter if such entries were used.
    QTest::newRow("empty entries are not the current directory")
        << QStringList{"x:cwd/hardinfo2", "x:d1/kinfocenter"} << "::@/d1:"
        << "@/d1/kinfocenter";
    // The test runs inside cwd, where these relative entries lead to real programs with preferred
    // names; only @/d1 may be searched.
    QTest::newRow("relative entries skipped")
        << QStringList{"x:cwd/bin/hardinfo2", "x:cwd/hardinfo", "x:d1/kinfocenter"}
        << "bin:./bin:.:@/d1"
        << "@/d1/kinfocenter";
}

void TestRegistry::linuxFindsProgram() {
    // The MSINFO path is the first of hardinfo2, hardinfo, kinfocenter (in that order) that is an
    // executable file in an absolute PATH directory; otherwise the value is not found.
    QFETCH(QStringList, entries);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(makeEntries(root.path(), entries));
    QVERIFY(QDir().mkpath(root.path() + "/cwd"));
    // Declared after root and so destroyed before it: the process leaves the temporary directory
    // before that is removed.
    const CurrentDirectory inCwd(root.path() + "/cwd");

    LinuxRegistry registry(path.replace('@', root.path()).toStdString());
    const Read result = read(registry, HkeyLocalMachine, MsinfoKey, "PATH");
    QCOMPARE(result.ok, !expected.isEmpty());
    QCOMPARE(QString::fromStdString(result.text), expected.replace('@', root.path()));
    // The helper reports a missing key and a missing value alike. Asking the registry directly
    // shows that the key still opens and only the value is missing.
    if (expected.isEmpty()) {
        RegKey key = 0;
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        QCOMPARE(registry.RegOpenKeyExA(HkeyLocalMachine, MsinfoKey, 0, 0x2003F, key),
                 ErrorSuccess);
        QCOMPARE(registry.RegQueryValueExA(key, "PATH", type, nullptr, size), ErrorFileNotFound);
    }
}

void TestRegistry::linuxAnswersOnlyMsinfoPath_data() {
    QTest::addColumn<qulonglong>("root");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The two results expected from the raw calls. In rows whose open fails, the query result is a
    // filler that is never compared.
    QTest::addColumn<long>("openResult");
    QTest::addColumn<long>("queryResult");

    const QString msinfo = QString::fromStdString(MsinfoKey);
    const qulonglong hklm = HkeyLocalMachine;
    QTest::newRow("as Windows names it")
        << hklm << msinfo << "PATH" << ErrorSuccess << ErrorSuccess;
    QTest::newRow("key in lower case")
        << hklm << msinfo.toLower() << "PATH" << ErrorSuccess << ErrorSuccess;
    QTest::newRow("key in upper case, value mixed")
        << hklm << msinfo.toUpper() << "Path" << ErrorSuccess << ErrorSuccess;
    QTest::newRow("other root") << qulonglong{HkeyCurrentUser} << msinfo << "PATH"
                                << ErrorFileNotFound << 0L;
    // The rows for a parent, a child, other slashes and a trailing space show that the key must
    // match as a whole; apart from letter case nothing is adjusted.
    QTest::newRow("parent key") << hklm << "SOFTWARE\\Microsoft\\Shared Tools"
                                << "PATH" << ErrorFileNotFound << 0L;
    QTest::newRow("child key") << hklm << msinfo + "\\PATH"
                               << "PATH" << ErrorFileNotFound << 0L;
    QTest::newRow("forward slashes") << hklm << "SOFTWARE/Microsoft/Shared Tools/MSINFO"
                                     << "PATH" << ErrorFileNotFound << 0L;
    QTest::newRow("trailing space") << hklm << msinfo + ' ' << "PATH" << ErrorFileNotFound << 0L;
    QTest::newRow("other value") << hklm << msinfo << "Version" << ErrorSuccess
                                 << ErrorFileNotFound;
    QTest::newRow("default value") << hklm << msinfo << "" << ErrorSuccess << ErrorFileNotFound;
}

void TestRegistry::linuxAnswersOnlyMsinfoPath() {
    // Only value PATH of HKLM "SOFTWARE\Microsoft\Shared Tools\MSINFO" exists, its names matched
    // case-insensitively; everything else is ERROR_FILE_NOT_FOUND.
    QFETCH(qulonglong, root);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(long, openResult);
    QFETCH(long, queryResult);
    const QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(makeEntries(directory.path(), {"x:bin/hardinfo"}));
    const QString program = directory.path() + "/bin/hardinfo";
    LinuxRegistry registry((directory.path() + "/bin").toStdString());

    RegKey handle = 0;
    QCOMPARE(registry.RegOpenKeyExA(root, key.toStdString(), 0, 0x2003F, handle), openResult);
    if (openResult == ErrorSuccess) {
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        // With no buffer and a size of 0, a value that exists answers ErrorSuccess, not
        // ErrorMoreData as a short buffer does.
        QCOMPARE(registry.RegQueryValueExA(handle, value.toStdString(), type, nullptr, size),
                 queryResult);
        QCOMPARE(registry.RegCloseKey(handle), ErrorSuccess);
    }

    // The same question asked through GetKeyValue. A failed open and a failed query both come out
    // as false with an empty text.
    const Read result = read(registry, root, key.toStdString(), value.toStdString());
    const bool found = openResult == ErrorSuccess && queryResult == ErrorSuccess;
    QCOMPARE(result.ok, found);
    QCOMPARE(QString::fromStdString(result.text), found ? program : QString());
}

void TestRegistry::linuxKeepsOddPathUnchanged() {
    // A directory name with spaces, quotes, ';' and '$(...)' comes back as it is: nothing parses
    // it.
    const QTemporaryDir root;
    QVERIFY(root.isValid());
    // Holds no ':', which would split it into two PATH entries, and no '/', which would make it
    // two directories.
    const QString odd = "odd dir; 'single' \"double\" $(touch pwned) `id` \\back";
    QVERIFY(makeEntries(root.path(), {"x:" + odd + "/kinfocenter"}));
    LinuxRegistry registry((root.path() + '/' + odd).toStdString());
    const Read result = read(registry, HkeyLocalMachine, MsinfoKey, "PATH");
    QVERIFY(result.ok);
    QCOMPARE(QString::fromStdString(result.text), root.path() + '/' + odd + "/kinfocenter");
}

void TestRegistry::linuxKeepsToOfferedSize() {
    // The path is a REG_SZ with its NUL; a buffer one byte short gets ERROR_MORE_DATA, the size
    // needed, and is left alone.
    const QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(makeEntries(root.path(), {"x:bin/hardinfo2"}));
    const std::string program = (root.path() + "/bin/hardinfo2").toStdString();
    // One more than the path's length, for the NUL that is stored with it.
    const auto needed = static_cast<std::uint32_t>(program.size() + 1);
    LinuxRegistry registry((root.path() + "/bin").toStdString());
    RegKey key = 0;
    QCOMPARE(registry.RegOpenKeyExA(HkeyLocalMachine, MsinfoKey, 0, 0x2003F, key), ErrorSuccess);

    // Filled with a character the test can recognise, so that even a partial write by the refused
    // query would show.
    std::string buffer(needed, '#');
    std::uint32_t type = 0;
    std::uint32_t size = needed - 1;
    QCOMPARE(registry.RegQueryValueExA(key, "PATH", type,
                                       reinterpret_cast<unsigned char*>(buffer.data()), size),
             ErrorMoreData);
    // The refused call has replaced the size offered with the size needed, so the next call can
    // pass the same variable and now offers the whole buffer.
    QCOMPARE(size, needed);
    QCOMPARE(buffer, std::string(needed, '#'));

    QCOMPARE(registry.RegQueryValueExA(key, "PATH", type,
                                       reinterpret_cast<unsigned char*>(buffer.data()), size),
             ErrorSuccess);
    QCOMPARE(type, RegSz);
    QCOMPARE(size, needed);
    QCOMPARE(buffer, program + '\0');
    QCOMPARE(registry.RegCloseKey(key), ErrorSuccess);
}

// The lengths leave out the NUL: 1023 with it fills the first buffer exactly, 1024 with it needs
// 1025 bytes and so a second query.
void TestRegistry::linuxReadsLongPath_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("1023 bytes") << 1023;
    QTest::newRow("1024 bytes") << 1024;
    QTest::newRow("3000 bytes") << 3000;
}

void TestRegistry::linuxReadsLongPath() {
    // A program path of any legal length is found and read whole, also one that does not fit in
    // the first buffer of 1024 bytes together with its NUL.
    QFETCH(int, length);
    const QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = QStringLiteral("/hardinfo2");
    // Directories of at most 200 bytes each, so that the whole path has the length asked for.
    QString directory = root.path();
    // Each round adds a slash and a name. From a root of 20 characters and a length of 1023, four
    // names of 200 bring the directory to 824, a last name of 188 brings it to 1013, and the 10 of
    // "/hardinfo2" complete it.
    while (directory.size() + program.size() < length) {
        // Bytes free for names once the program and the next slash are counted. With 201 left, the
        // next name gets 199 and the last one 1; a name of 200 would leave room for a bare slash
        // only.
        const qsizetype left = length - program.size() - directory.size() - 1;
        // A last directory of at least one byte must still fit after this one.
        const qsizetype name = left > 200 ? std::min<qsizetype>(200, left - 2) : left;
        directory += '/' + QString(name, 'n');
    }
    // Fails here if the temporary directory's own path is already too long for the row, since the
    // loop can only add.
    QCOMPARE(directory.size() + program.size(), length);
    // The leading slash is cut off because makeEntries puts in its own; makeFile then creates the
    // whole chain of directories.
    QVERIFY(makeEntries(directory, {"x:" + program.mid(1)}));

    LinuxRegistry registry(directory.toStdString());
    const Read result = read(registry, HkeyLocalMachine, MsinfoKey, "PATH");
    QVERIFY(result.ok);
    QCOMPARE(result.text.size(), static_cast<std::size_t>(length));
    QCOMPARE(QString::fromStdString(result.text), directory + program);
}

#endif

// Supplies a main without an application object; these tests need no event loop and no windows.
QTEST_APPLESS_MAIN(TestRegistry)
#include "test_registry.moc"
