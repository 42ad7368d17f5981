// The rules our Tahoma is set up with at start, remembered between starts, give what the system's
// rules give: fontconfig's answer for each pattern Qt makes for the face's engines (its family,
// file and index at each size the windows use), under a configuration of the system's rules with
// a rule of the row's own and under the one made from the remembered answers, setting by setting.
// The record of the answers holds while nothing it depends on changes, and no longer once a file
// of rules is changed, added, or appears where an include looks for it, or the environment that
// fontconfig reads changes.
#include "app/forms/Design.h"
#include "app/forms/TahomaRules.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

using namespace vemo;

namespace {

// Truncate makes the file hold exactly the given text, whatever was there before. A failed open is
// recorded as a test failure and leaves this helper alone, not the calling test.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    // The text is flushed and the file closed when the QFile goes out of scope, so a configuration
    // parsed after the call reads all of it.
    file.write(text);
}

// A rule file of the configuration: RULE inside <fontconfig>.
QByteArray rules(const QByteArray& rule) {
    // An empty rule still gives a well-formed file with an empty fontconfig element, which the row
    // without a rule of its own and later.conf rely on.
    return "<?xml version=\"1.0\"?>\n<fontconfig>\n" + rule + "\n</fontconfig>\n";
}

// Our Tahoma as fontconfig knows it, added by Qt to the current configuration's own fonts.
FcPattern* tahomaPattern() {
    // The font has to be loaded before the set of application fonts is asked for. The set may be
    // null or empty, which gives nullptr here. The returned pattern belongs to fontconfig's set,
    // so callers must not destroy it, and taking the first entry relies on Tahoma being the first
    // application font.
    loadTahoma();
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
    return fonts && fonts->nfont > 0 ? fonts->fonts[0] : nullptr;
}

// The configuration fontconfig reads for any program, from FONTCONFIG_FILE.
FcConfig* systemConfiguration() {
    // This is a configuration apart from the current one. Its rules are loaded but its font list
    // is not built, which is enough for substitution with a font pattern already at hand. The
    // caller owns the result and destroys it; on a parse failure it is destroyed here and nullptr
    // comes back.
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// Builds a configuration from the text alone, without looking at FONTCONFIG_FILE, so it holds the
// remembered answers and what the text itself names. Ownership and failure are as in
// systemConfiguration.
FcConfig* configurationOf(const std::string& text) {
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()),
                                        FcTrue)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// Fontconfig's answer as Qt asks for it when it sets up an engine of FONT at SIZE: the pattern
// substituted by CONFIG's rules and fontconfig's defaults, then prepared for the font. Each
// rendering setting as fontconfig's own text of its value ("-" where there is none).
QStringList renderSettings(FcConfig* config, FcPattern* font, double size) {
    // These two strings will point into the font's own pattern: they are not freed here, and
    // adding them to another pattern copies them.
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    FcPatternGetString(font, FC_FILE, 0, &file);
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, family);
    FcPatternAddString(pattern, FC_FILE, file);
    FcPatternAddInteger(pattern, FC_INDEX, index);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
    // The order matters. The rules for patterns run first, then the defaults fill in only what is
    // still missing, so a rule wins over a default. FcFontRenderPrepare then joins the pattern
    // with the font and runs the rules whose target is the font, so rows of either target show in
    // the result.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcPattern* match = FcFontRenderPrepare(config, pattern, font);
    FcPatternDestroy(pattern);
    QStringList settings;
    for (const char* name : tahomaRules::settingNames()) {
        // The value is borrowed from the match, which is why the match is destroyed only after the
        // loop.
        FcValue value;
        QString text = QLatin1StringView(name) + QStringLiteral("=-");
        if (FcPatternGet(match, name, 0, &value) == FcResultMatch) {
            // A pattern with this one setting makes fontconfig print nothing else. With rgba set
            // to 1 the text is ":rgba=1", and dropping the colon gives "rgba=1", the form of the
            // expected column.
            FcPattern* one = FcPatternCreate();
            FcPatternAdd(one, name, value, FcFalse);
            FcChar8* unparsed = FcNameUnparse(one);
            // ":name=value"
            text = QString::fromUtf8(reinterpret_cast<const char*>(unparsed)).mid(1);
            FcStrFree(unparsed);
            FcPatternDestroy(one);
        }
        settings << text;
    }
    FcPatternDestroy(match);
    return settings;
}

// A private configuration in DIR: the system's rules, then the files of DIR/rules.d, then
// DIR/later.conf where it is.
void privateConfiguration(const QString& dir) {
    // Made even when it stays empty, so that test functions can put rule files into it straight
    // away.
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/rules.d")));
    // Includes are read in this order, so an edit in rules.d comes after the system's and can
    // override it. From a folder fontconfig takes only names that begin with a digit and end in
    // .conf, hence names such as 50-row.conf. With ignore_missing the configuration loads although
    // later.conf does not exist yet.
    writeFile(dir + QStringLiteral("/fonts.conf"),
              rules("<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                    "<include ignore_missing=\"yes\">" +
                    dir.toUtf8() +
                    "/rules.d</include>\n"
                    "<include ignore_missing=\"yes\">" +
                    dir.toUtf8() + "/later.conf</include>"));
    // The variable is global to the process and outlives this call, so a configuration must be
    // loaded after it; cleanup() removes it.
    qputenv("FONTCONFIG_FILE", (dir + QStringLiteral("/fonts.conf")).toUtf8());
}

// Keeps an unset variable apart from one set to an empty text, so that restore() can put back
// either state.
std::optional<QByteArray> variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void restore(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

// The test functions steer fontconfig through environment variables of the whole process, so each
// one that changes them relies on cleanup() or on its own restoring to leave the next one
// undisturbed.
class TahomaRulesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Without the font the other functions would have no pattern to work with, and a failure
        // here stops the whole test before they run.
        QVERIFY2(tahomaPattern(), "our Tahoma is not among fontconfig's application fonts");
        // The row "no hinting below 16 pixels" needs sizes on both sides of 16: 11 and 15 fall
        // below it, 21 and 27 above. The inner parentheses keep the commas of the list from
        // splitting the macro's arguments.
        QCOMPARE(tahomaRules::pixelSizes(), (std::vector<double>{11, 15, 21, 27}));
    }
    // Runs after every row, failed ones included, so FONTCONFIG_FILE does not go on naming a file
    // in a deleted temporary folder.
    void cleanup() { qunsetenv("FONTCONFIG_FILE"); }

    void sameAnswersAsTheRules_data() {
        QTest::addColumn<QByteArray>("rule");
        // One entry of renderSettings() that the rule must bring about, which proves that the rule
        // was really applied and that two equal answers are not equal for want of it. Empty means
        // that only the equality is checked.
        QTest::addColumn<QString>("expected");
        QTest::newRow("the system's rules") << QByteArray() << QString();
        QTest::newRow("no hinting")
            << QByteArray("<match target=\"pattern\"><edit name=\"hintstyle\" mode=\"assign\">"
                          "<const>hintnone</const></edit></match>")
            << QStringLiteral("hintstyle=0");
        QTest::newRow("subpixel order rgb")
            << QByteArray("<match target=\"pattern\"><edit name=\"rgba\" mode=\"assign\">"
                          "<const>rgb</const></edit></match>")
            << QStringLiteral("rgba=1");
        QTest::newRow("no antialiasing")
            << QByteArray("<match target=\"font\"><edit name=\"antialias\" mode=\"assign\">"
                          "<bool>false</bool></edit></match>")
            << QStringLiteral("antialias=False");
        QTest::newRow("the autohinter, Tahoma alone")
            << QByteArray("<match target=\"font\"><test name=\"family\"><string>Tahoma</string>"
                          "</test><edit name=\"autohint\" mode=\"assign\"><bool>true</bool></edit>"
                          "</match>")
            << QStringLiteral("autohint=True");
        QTest::newRow("legacy LCD filter")
            << QByteArray("<match target=\"pattern\"><edit name=\"lcdfilter\" mode=\"assign\">"
                          "<const>lcdlegacy</const></edit></match>")
            << QStringLiteral("lcdfilter=3");
        QTest::newRow("no hinting below 16 pixels")
            << QByteArray("<match target=\"font\"><test name=\"pixelsize\" compare=\"less\">"
                          "<double>16</double></test><edit name=\"hinting\" mode=\"assign\">"
                          "<bool>false</bool></edit></match>")
            << QStringLiteral("hinting=False");
        // The test looks at the weight of the font itself, not at the weight asked for, so the
        // answers must be worked out with the real font's pattern.
        QTest::newRow("a weight the font has, emboldened")
            << QByteArray("<match target=\"font\"><test target=\"font\" name=\"weight\" "
                          "compare=\"less\"><const>bold</const></test><edit name=\"embolden\" "
                          "mode=\"assign\"><bool>true</bool></edit></match>")
            << QStringLiteral("embolden=True");
        // The rule matches the name of the running program, so the row depends on the test's
        // executable being called test_tahoma_rules.
        QTest::newRow("no embedded bitmaps, the program by its name")
            << QByteArray("<match target=\"pattern\"><test name=\"prgname\"><string>"
                          "test_tahoma_rules</string></test><edit name=\"embeddedbitmap\" "
                          "mode=\"assign\"><bool>false</bool></edit></match>")
            << QStringLiteral("embeddedbitmap=False");
        // The setting is deleted at both stages, for the pattern and for the font, so none is
        // left; the dash is what renderSettings() writes for a missing value. The remembered
        // answers must reproduce an absence as well as a value.
        QTest::newRow("subpixel order dropped")
            << QByteArray("<match target=\"font\"><edit name=\"rgba\" mode=\"delete_all\"/>"
                          "</match><match target=\"pattern\"><edit name=\"rgba\" "
                          "mode=\"delete_all\"/></match>")
            << QStringLiteral("rgba=-");
    }
    void sameAnswersAsTheRules() {
        QFETCH(QByteArray, rule);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        privateConfiguration(dir.path());
        // The rule must be on disk before systemConfiguration() parses the folder.
        writeFile(dir.path() + QStringLiteral("/rules.d/50-row.conf"), rules(rule));
        FcPattern* font = tahomaPattern();
        FcConfig* system = systemConfiguration();
        QVERIFY(system);
        const auto sizes = tahomaRules::pixelSizes();
        const auto answers = tahomaRules::answers(system, font, sizes);
        QCOMPARE(answers.size(), sizes.size());
        // From here on the second configuration knows only what the answers hold: anything they
        // leave out shows up as a difference in the loop below.
        FcConfig* remembered = configurationOf(tahomaRules::configuration(answers));
        QVERIFY(remembered);
        for (const double size : sizes) {
            const QStringList bySystem = renderSettings(system, font, size);
            QCOMPARE(renderSettings(remembered, font, size), bySystem);
            // The hinting row applies to small sizes only: "hinting=False" is looked for at 11 and
            // 15 and skipped at 21 and 27. "hintstyle=0" does not begin with "hinting=", so it is
            // checked at all four.
            if (!expected.isEmpty() &&
                (!expected.startsWith(QLatin1StringView("hinting=")) || size < 16))
                QVERIFY2(bySystem.contains(expected), qPrintable(bySystem.join(' ')));
        }
        FcConfigDestroy(remembered);
        FcConfigDestroy(system);
    }

    void recordHoldsUntilWhatItDependsOnChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("holds");
        QTest::newRow("nothing") << QStringLiteral("nothing") << true;
        QTest::newRow("a rule file written again, the same size")
            << QStringLiteral("same size") << false;
        QTest::newRow("a rule file replaced") << QStringLiteral("replaced") << false;
        QTest::newRow("a rule file added") << QStringLiteral("added") << false;
        QTest::newRow("an included file that was missing appears")
            << QStringLiteral("appears") << false;
        // Fontconfig does not read a file of this name from a rules folder, so the rules stay the
        // same, yet the record is still expected to be given up.
        QTest::newRow("a file of the wrong name beside the rules")
            << QStringLiteral("other name") << false;
        QTest::newRow("the language") << QStringLiteral("language") << false;
        QTest::newRow("another configuration file") << QStringLiteral("file") << false;
        QTest::newRow("the record cut short") << QStringLiteral("cut") << false;
    }
    void recordHoldsUntilWhatItDependsOnChanges() {
        QFETCH(QString, change);
        QFETCH(bool, holds);
        QTemporaryDir dir;
        privateConfiguration(dir.path());
        const QString rule = dir.path() + QStringLiteral("/rules.d/50-rgba.conf");
        writeFile(rule, rules("<match target=\"pattern\"><edit name=\"rgba\" mode=\"assign\">"
                              "<const>rgb</const></edit></match>"));
        FcConfig* system = systemConfiguration();
        QVERIFY(system);
        const auto answers =
            tahomaRules::answers(system, tahomaPattern(), tahomaRules::pixelSizes());
        auto record = tahomaRules::record(system, answers);
        FcConfigDestroy(system);
        QVERIFY(record);
        // The record must give its answers back before anything changes; otherwise a row that
        // expects false would pass without its change having any effect.
        QVERIFY(tahomaRules::answersOf(*record) == answers);

        // Kept because the language row overwrites it.
        const QByteArray language = qgetenv("LANG");
        if (change == QLatin1StringView("same size")) {
            // Written in place, one letter different: the same file, the same size.
            struct stat before {};
            QCOMPARE(stat(rule.toUtf8().constData(), &before), 0);
            // Opened without truncating or creating, so the bytes are overwritten in the same
            // file; rgb and bgr have the same length, so the size stays too.
            const int file = open(rule.toUtf8().constData(), O_WRONLY);
            QVERIFY(file >= 0);
            const QByteArray text = rules("<match target=\"pattern\"><edit name=\"rgba\" "
                                          "mode=\"assign\"><const>bgr</const></edit></match>");
            QCOMPARE(write(file, text.constData(), text.size()), text.size());
            close(file);
            struct stat after {};
            QCOMPARE(stat(rule.toUtf8().constData(), &after), 0);
            // Makes sure of the row's premise: neither the file's identity nor its size gives the
            // change away.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_size, before.st_size);
        } else if (change == QLatin1StringView("replaced")) {
            QFile::remove(rule);
            writeFile(rule, rules("<match target=\"pattern\"><edit name=\"rgba\" "
                                  "mode=\"assign\"><const>bgr</const></edit></match>"));
        } else if (change == QLatin1StringView("added")) {
            writeFile(dir.path() + QStringLiteral("/rules.d/60-hinting.conf"),
                      rules("<match target=\"pattern\"><edit name=\"hintstyle\" "
                            "mode=\"assign\"><const>hintnone</const></edit></match>"));
        } else if (change == QLatin1StringView("appears")) {
            // The new file holds no rule, so its appearance alone has to end the record.
            writeFile(dir.path() + QStringLiteral("/later.conf"), rules(""));
        } else if (change == QLatin1StringView("other name")) {
            writeFile(dir.path() + QStringLiteral("/rules.d/README"), "not read");
        } else if (change == QLatin1StringView("language")) {
            qputenv("LANG", "sk_SK.UTF-8");
        } else if (change == QLatin1StringView("file")) {
            // The other folder is deleted at the end of this branch, so FONTCONFIG_FILE then names
            // a different path that no longer exists when the record is asked.
            QTemporaryDir other;
            privateConfiguration(other.path());
        } else if (change == QLatin1StringView("cut")) {
            // The last three bytes go, as if the record had been only partly stored; answersOf()
            // must refuse it and not return fewer or damaged answers.
            record->resize(record->size() - 3);
        }
        // Asked while the changed environment is still in force, and kept in a variable so that
        // LANG is put back before a failing comparison can leave the function.
        const bool held = tahomaRules::answersOf(*record).has_value();
        qputenv("LANG", language);
        QCOMPARE(held, holds);
    }

    // In the cache folder (XDG_CACHE_HOME where it is a path from the root, ~/.cache otherwise,
    // none without a home), a record for each environment fontconfig reads.
    void recordPlaces() {
        const std::optional<QByteArray> cache = variable("XDG_CACHE_HOME");
        const std::optional<QByteArray> home = variable("HOME");
        qputenv("XDG_CACHE_HOME", "/somewhere/cache");
        const QString first = QString::fromStdString(tahomaRules::recordPath());
        QVERIFY2(first.startsWith(QLatin1StringView("/somewhere/cache/vemo/tahoma-rules-")),
                 qPrintable(first));
        // Only the environment changes here, the cache folder stays, so the two paths can differ
        // in nothing but the part after the common beginning.
        qputenv("FONTCONFIG_FILE", "/somewhere/fonts.conf");
        const QString second = QString::fromStdString(tahomaRules::recordPath());
        QVERIFY(second.startsWith(QLatin1StringView("/somewhere/cache/vemo/tahoma-rules-")));
        QVERIFY(second != first);
        // A relative path does not count as a cache folder, so the place falls back to .cache
        // under HOME.
        qputenv("XDG_CACHE_HOME", "relative");
        qputenv("HOME", "/home/player");
        QVERIFY(tahomaRules::recordPath().starts_with("/home/player/.cache/vemo/"));
        qunsetenv("HOME");
        // XDG_CACHE_HOME is still relative at this point, so with HOME gone no place is left, and
        // the empty path says so.
        QCOMPARE(tahomaRules::recordPath(), std::string());
        restore("XDG_CACHE_HOME", cache);
        restore("HOME", home);
    }

    void recordIsWrittenWholeOrNotAtAll() {
        QTemporaryDir dir;
        // Neither cache nor vemo exists yet, so writeRecord() has to create the folders on the
        // way.
        const std::string path = dir.path().toStdString() + "/cache/vemo/tahoma-rules";
        QVERIFY(tahomaRules::writeRecord(path, "first\n"));
        QVERIFY(tahomaRules::writeRecord(path, "second\n"));
        QCOMPARE(tahomaRules::readRecord(path), std::string("second\n"));
        // After two writes there is one file with the second text: the first was replaced, and no
        // helper file was left beside it.
        QCOMPARE(QDir(dir.path() + QStringLiteral("/cache/vemo")).entryList(QDir::Files),
                 QStringList{QStringLiteral("tahoma-rules")});
        // The newest records stay, the older go; other files stay.
        const std::string folder = dir.path().toStdString() + "/cache/vemo";
        for (int record = 0; record < 5; ++record) {
            const std::string path = folder + "/tahoma-rules-" + std::to_string(record);
            QVERIFY(tahomaRules::writeRecord(path, "text\n"));
            // Access and modification times are set by hand, from 1000 to 1004 seconds, because
            // files written this quickly could hardly be told apart by age. Record 0 is the
            // oldest, record 4 the newest.
            const timespec times[2] = {{1000 + record, 0}, {1000 + record, 0}};
            QCOMPARE(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        // Of the five numbered records 2, 3 and 4 stay, 0 and 1 go. The plain "tahoma-rules" has
        // no dash after its name and is not counted among the three, though it was written later
        // than any of the set times.
        tahomaRules::keepNewestRecords(folder, 3);
        QCOMPARE(QDir(dir.path() + QStringLiteral("/cache/vemo")).entryList(QDir::Files),
                 (QStringList{QStringLiteral("tahoma-rules"), QStringLiteral("tahoma-rules-2"),
                              QStringLiteral("tahoma-rules-3"), QStringLiteral("tahoma-rules-4")}));
        // A cache folder that is a file: nothing is written, nothing is read.
        writeFile(dir.path() + QStringLiteral("/file"), "a file");
        // A path component that is an ordinary file makes creating the folders fail. Writing
        // reports this with false and reading with an empty string.
        const std::string blocked = dir.path().toStdString() + "/file/vemo/tahoma-rules";
        QVERIFY(!tahomaRules::writeRecord(blocked, "text\n"));
        QCOMPARE(tahomaRules::readRecord(blocked), std::string());
    }
};

// The font is loaded through Qt's font database, which needs an application object, so this main
// creates one before the test functions run.
QTEST_MAIN(TahomaRulesTest)
#include "test_tahoma_rules.moc"
