#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// How fontconfig's rules have our Tahoma rendered, remembered between starts.
//
// Qt sets up each of Tahoma's font engines from fontconfig's answer for a pattern of the face at a
// pixel size (hinting, antialiasing, subpixel order, LCD filter, autohinter). Reading the system's
// rules for that answer costs a start more than the rest of its set-up of fonts, so the answers are
// kept in the user's cache folder with what the rules depend on (the files fontconfig read and
// those it would read if they were there, the environment it reads, the program and the
// libraries). A start whose record still holds gives fontconfig a configuration of its own that
// yields exactly those answers; any other start reads the system's rules and writes the record.
using FcConfig = struct _FcConfig;
using FcPattern = struct _FcPattern;

namespace vemo::tahomaRules {

// The objects of fontconfig's answer that decide how a face is rendered: the five Qt reads
// (antialias, hintstyle, autohint, rgba, lcdfilter) and the other rendering ones.
inline constexpr int settingCount = 8;
// A setting's value: an integer, or 0 and 1 for false and true; absent where the answer has none.
inline constexpr int absent = -1;

struct Answer {
    double pixelSize = 0;
    std::array<int, settingCount> values{};
    bool operator==(const Answer&) const = default;
};

// The object names of the settings, in the order of Answer::values.
const std::array<const char*, settingCount>& settingNames();

// The pixel sizes the windows draw Tahoma at.
std::vector<double> pixelSizes();

// Fontconfig's answer under CONFIG for the pattern Qt sets an engine up from (FONT's family, file
// and index, at each size), after CONFIG's rules for patterns and for the font.
std::vector<Answer> answers(FcConfig* config, FcPattern* font, const std::vector<double>& sizes);

// Rules that yield ANSWERS for our Tahoma at their sizes, and the first answer at any other size;
// fontconfig's configuration text.
std::string configuration(const std::vector<Answer>& answers);

// The record of ANSWERS with what the system's rules under CONFIG depend on; none where that cannot
// be told (a configuration that defines its own entities, a sysroot, a name with a line break).
std::optional<std::string> record(FcConfig* config, const std::vector<Answer>& answers);

// The answers of RECORD, when everything it depends on is as it was; none otherwise.
std::optional<std::vector<Answer>> answersOf(const std::string& record);

// Where the record is kept: the game's folder in the user's cache folder, a file for each
// environment fontconfig reads; empty where there is no home.
std::string recordPath();

// Reads and writes the record; reading gives an empty text where there is none, writing replaces
// it whole or not at all and says whether it did.
std::string readRecord(const std::string& path);
bool writeRecord(const std::string& path, const std::string& text);

// How many records the cache folder keeps: those of the last environments a start wrote one for
// (tests and benchmarks start the program under configurations of their own, each once).
inline constexpr std::size_t keptRecords = 8;

// Removes all but the COUNT newest records from FOLDER.
void keepNewestRecords(const std::string& folder, std::size_t count);

// Makes fontconfig's current configuration one that yields the remembered answers, from the
// record; false where there is no record that still holds.
bool useRemembered();

// Makes fontconfig's current configuration one with no rules and no fonts, for our Tahoma to be
// added to before learn().
bool useEmpty();

// Once our Tahoma is known to the current configuration: reads the system's rules, adds to the
// current configuration rules that yield their answers, and remembers them where it can; false
// where the system's configuration could not be read or gives answers that rules cannot (the
// current configuration is left as it was).
bool learn();

} // namespace vemo::tahomaRules
