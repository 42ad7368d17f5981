// Reads, through the real Windows registry, the values run-registry-check writes beforehand.
#include "registry.h"

#include <cstdio>
#include <string>

namespace {

// Runs a table of registry lookups through vemo::GetKeyValue and compares both the returned flag
// and the resulting text with what each row expects. A mismatch is counted and printed but doesn't
// stop the run, so one pass reports every differing row. The exit code is 0 only when no row
// failed.
struct Case {
    const char* what;
    const char* key;
    const char* value;
    bool ok;
    // Compared even when ok is false: the missing value and missing key rows expect an empty text.
    std::string text;
};

} // namespace

int main() {
    // The rows keep pointers from key.c_str(), so this string must stay alive and unchanged while
    // they are used.
    const std::string key = "Software\\VemoTest";
    const Case cases[] = {
        {"string", key.c_str(), "Name", true, "Vemo; \"Battleships\" & 100% $(x)"},
        {"key name in other case", "SOFTWARE\\VEMOTEST", "Name", true,
         "Vemo; \"Battleships\" & 100% $(x)"},
        {"empty string", key.c_str(), "Empty", true, ""},
        {"1023 characters", key.c_str(), "Long1023", true, std::string(1023, 'L')},
        {"1024 characters, asked again", key.c_str(), "Long1024", true, std::string(1024, 'M')},
        {"3000 characters, asked again", key.c_str(), "Long3000", true, std::string(3000, 'N')},
        {"DWORD", key.c_str(), "Count", true, "305419896"},
        {"largest DWORD", key.c_str(), "Max", true, "4294967295"},
        {"expandable string keeps caller's text", key.c_str(), "Expand", true, "caller"},
        {"missing value", key.c_str(), "Nope", false, ""},
        {"missing key", "Software\\VemoTest\\Missing", "Name", false, ""},
    };

    const auto registry = vemo::makeSystemRegistry();
    int passed = 0;
    int failed = 0;
    for (const Case& c : cases) {
        // Refilled for each row so that untouched output shows: the expandable string must leave
        // "caller" in place, while a missing value must replace it with an empty text.
        std::string text = "caller";
        bool ok = false;
        try {
            ok = vemo::GetKeyValue(*registry, vemo::HkeyLocalMachine, c.key, c.value, text);
        } catch (const vemo::UnreadableValue&) {
            // The throw skips the assignment, so ok stays false; no row expects this text, so the
            // row counts as failed and the loop goes on.
            text = "(a value of no bytes)";
        }
        if (ok == c.ok && text == c.text) {
            ++passed;
            std::printf("ok: %s\n", c.what);
        } else {
            ++failed;
            // Long texts are shown by their length and first characters.
            std::printf("FAIL: %s: got %d, %zu bytes '%.40s', expected %d, %zu bytes '%.40s'\n",
                        c.what, ok, text.size(), text.c_str(), c.ok, c.text.size(), c.text.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
