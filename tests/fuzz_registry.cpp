/*
 * Feeds GetKeyValue random registry contents and compares each outcome with a second, simpler
 * statement of its rules. A seeded generator decides whether key and value exist and draws the
 * type, the stored bytes and the text the caller starts with. These go into a fresh FakeRegistry,
 * whose records then show whether keys were closed and buffers offered as expected. All cases draw
 * from one generator in sequence, so a seed repeats a run only while the order of the draws stays
 * the same.
 */
#include "fake_registry.h"
#include "registry.h"

#include <QtTest>

#include <array>
#include <random>

using namespace vemo;

namespace {

// The text counts in the comparison even when ok is false or the read threw, so what a failure
// leaves in the caller's string is checked too.
struct Outcome {
    bool ok;
    std::string text;
    bool unreadable = false; // UnreadableValue was thrown
    bool operator==(const Outcome&) const = default;
};

// The rules of GetKeyValue once more, written apart from it.
Outcome model(bool keyExists, bool valueExists, std::uint32_t type, const std::string& stored,
              const std::string& callerText) {
    if (!keyExists || !valueExists)
        return {false, ""};
    // Tested before the type, so an empty value is unreadable whatever its type.
    if (stored.empty())
        return {false, "", true};
    // Only one closing NUL is dropped: "ab\0\0" gives "ab\0", and NULs further in stay.
    if (type == 1)
        return {true, stored.ends_with('\0') ? stored.substr(0, stored.size() - 1) : stored};
    if (type == 4) {
        if (stored.size() != 4)
            return {false, ""};
        // Lowest byte first, so the loop runs from the back: 01 02 00 00 gives 0, 0, 2, then 2 *
        // 256 + 1 = 513. The cast keeps bytes from 128 up from counting as negative where char is
        // signed.
        unsigned long long number = 0;
        for (auto byte = stored.rbegin(); byte != stored.rend(); ++byte)
            number = number * 256 + static_cast<unsigned char>(*byte);
        return {true, std::to_string(number)};
    }
    // Any other type succeeds and leaves the caller's text as it was.
    return {true, callerText};
}

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t below(std::uint64_t n) { return engine_() % n; }
    bool oneIn(std::uint64_t n) { return below(n) == 0; }

    std::uint32_t type() {
        constexpr std::array<std::uint32_t, 10> common = {0, 1, 1, 1, 2, 3, 4, 4, 4, 7};
        return oneIn(12) ? static_cast<std::uint32_t>(engine_()) : common[below(common.size())];
    }

    std::size_t length() {
        // Lengths around the 4 bytes of a number and the 1024 of the first buffer, which an even
        // draw from 0 to 2000 would seldom hit.
        constexpr std::array<std::size_t, 12> edges = {0, 1,    2,    3,    4,    5,
                                                       8, 1022, 1023, 1024, 1025, 2000};
        return oneIn(4) ? edges[below(edges.size())] : below(2001);
    }

    // Bytes with a NUL now and then, none, or many, and sometimes a NUL (or none) forced last.
    std::string bytes(std::size_t length) {
        const std::uint64_t mode = below(3);
        std::string result(length, '\0');
        std::uint64_t draw = 0;
        for (std::size_t i = 0; i < length; ++i) {
            if (i % 8 == 0)
                draw = engine_();
            // One 64-bit draw serves eight bytes: byte 10 takes bits 16 to 23 of the second draw.
            auto byte = static_cast<unsigned char>(draw >> (i % 8 * 8));
            if (mode == 1 && byte == 0)
                byte = 1;
            // Turns about half of the bytes into NULs.
            if (mode == 2 && byte < 128)
                byte = 0;
            result[i] = static_cast<char>(byte);
        }
        if (length > 0 && oneIn(3))
            result.back() = oneIn(2) ? '\0' : 'z';
        return result;
    }

private:
    std::mt19937_64 engine_;
};

std::uint64_t settingOr(const char* name, std::uint64_t fallback) {
    bool ok = false;
    // Base 0 also accepts hexadecimal with 0x; an unset or unparsable variable gives the fallback.
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

} // namespace

class FuzzRegistry : public QObject {
    Q_OBJECT

private slots:
    void randomValuesFollowTheRules();
};

void FuzzRegistry::randomValuesFollowTheRules() {
    // Values of random type and length (0 to 2000 bytes, NULs anywhere) read as the rules say,
    // within the buffer (asked for again when longer than 1024 bytes), with each opened key
    // closed once.
    const std::uint64_t seed = settingOr("VEMO_FUZZ_SEED", 20240611);
    const std::uint64_t cases = settingOr("VEMO_FUZZ_CASES", 300000);
    qInfo("seed %llu (VEMO_FUZZ_SEED repeats it), %llu cases",
          static_cast<unsigned long long>(seed), static_cast<unsigned long long>(cases));
    Dice dice(seed);
    const std::string key = "Software\\Fuzz";
    const std::string value = "Value";
    for (std::uint64_t n = 0; n < cases; ++n) {
        const bool keyExists = !dice.oneIn(50);
        const bool valueExists = !dice.oneIn(50);
        const std::uint32_t type = dice.type();
        const std::string stored = dice.bytes(dice.length());
        const std::string callerText = dice.bytes(dice.below(3) * 7);

        FakeRegistry registry;
        if (keyExists)
            registry.addKey(HkeyLocalMachine, key);
        // addValue would create the key as well, so a missing key must rule out the value.
        if (keyExists && valueExists)
            registry.addValue(HkeyLocalMachine, key, value, type, stored);
        Outcome got{false, callerText};
        try {
            got.ok = GetKeyValue(registry, HkeyLocalMachine, key, value, got.text);
        } catch (const UnreadableValue&) {
            got.unreadable = true;
        }

        const Outcome expected = model(keyExists, valueExists, type, stored, callerText);
        // The count is needed too: with nothing opened and nothing closed, the first check alone
        // would pass.
        const bool closedRight =
            registry.eachOpenedKeyClosedOnce() && registry.openedCount() == (keyExists ? 1 : 0);
        // 1024 bytes first; a longer value once more with its own size.
        const bool asksAgain = keyExists && valueExists && stored.size() > 1024;
        // The size is compared first, so queries[0] and queries[1] are read only when they exist.
        // 1024 stored bytes take one query, 1025 take two, offering 1024 and then 1025.
        const bool offeredRight =
            !keyExists || (registry.queries.size() == (asksAgain ? 2u : 1u) &&
                           registry.queries[0].offered == 1024 &&
                           (!asksAgain || registry.queries[1].offered == stored.size()));
        if (got != expected || !closedRight || !offeredRight) {
            // QFAIL leaves the test function, so the first bad case ends the run. The texts are
            // printed in hex because they may hold NULs and unprintable bytes.
            QFAIL(qPrintable(QString("seed %1, case %2: key %3, value %4, type %5, %6 bytes; got "
                                     "%7 '%8', expected %9 '%10'; closed right %11, offered "
                                     "right %12")
                                 .arg(seed)
                                 .arg(n)
                                 .arg(keyExists)
                                 .arg(valueExists)
                                 .arg(type)
                                 .arg(stored.size())
                                 .arg(got.ok)
                                 .arg(QByteArray::fromStdString(got.text).toHex())
                                 .arg(expected.ok)
                                 .arg(QByteArray::fromStdString(expected.text).toHex())
                                 .arg(closedRight)
                                 .arg(offeredRight)));
        }
    }
}

QTEST_APPLESS_MAIN(FuzzRegistry)
#include "fuzz_registry.moc"
