#include "TahomaRules.h"

#include "Design.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace vemo::tahomaRules {

namespace {

constexpr std::string_view heading = "vemo tahoma rules 1";

// Whether each setting is a boolean (the others are integers), in the order of settingNames().
constexpr std::array<bool, settingCount> boolean = {true,  true,  false, true,
                                                    false, false, true,  true};

// What fontconfig reads from the environment for its rules and its defaults: the files, the home
// and configuration folders, the languages, the desktop.
constexpr std::array<const char*, 10> environment = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
    "FC_LANG",         "LC_ALL",          "LC_CTYPE",           "LANG", "XDG_CURRENT_DESKTOP"};

// Where fontconfig looks for a configuration file named without a folder, after FONTCONFIG_PATH.
constexpr char systemFolder[] = "/etc/fonts";

std::string number(long long value) {
    return std::to_string(value);
}

std::string number(int value) {
    return std::to_string(value);
}

std::string number(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

// What stat tells of PATH that changes when the file does (for the program and the library, which
// are not read through).
std::string identity(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return "- - - - -";
    return number(static_cast<long long>(status.st_dev)) + ' ' +
           number(static_cast<long long>(status.st_ino)) + ' ' +
           number(static_cast<long long>(status.st_size)) + ' ' +
           number(static_cast<long long>(status.st_mtim.tv_sec)) + '.' +
           number(static_cast<long long>(status.st_mtim.tv_nsec)) + ' ' +
           number(static_cast<long long>(status.st_ctim.tv_sec)) + '.' +
           number(static_cast<long long>(status.st_ctim.tv_nsec));
}

// A 64-bit digest of BYTES, eight at a time, to tell a changed file from the same one.
std::uint64_t digest(std::string_view bytes, std::uint64_t value = 0x6A09E667F3BCC908) {
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
        value = (value ^ word) * 0x9E3779B97F4A7C15;
        value ^= value >> 29;
    }
    return (value ^ bytes.size()) * 0xBF58476D1CE4E5B9;
}

// What a configuration file or folder holds for fontconfig: its kind and permissions, a file's
// size, and the digest of a file's text or of the names in a folder; "-" where there is none. Its
// text, rather than its times, which a file written twice in the same moment keeps.
std::string contents(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return "- - -";
    std::uint64_t value = 0;
    if (S_ISREG(status.st_mode)) {
        value = digest(readRecord(path));
    } else if (S_ISDIR(status.st_mode)) {
        value = digest({});
        if (DIR* folder = opendir(path.c_str())) {
            while (const dirent* entry = readdir(folder))
                value = digest(entry->d_name, value);
            closedir(folder);
        }
    }
    return number(static_cast<long long>(status.st_mode)) + ' ' +
           number(static_cast<long long>(S_ISREG(status.st_mode) ? status.st_size : 0)) + ' ' +
           number(static_cast<long long>(value));
}

std::string programFile() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string fontconfigLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FcConfigCreate), &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}

// What fontconfig reads from the environment, a line each.
std::string environmentLines() {
    std::string text;
    for (const char* name : environment) {
        const char* value = std::getenv(name);
        text += value ? "\nenv " + std::string(name) + '=' + value : "\nunset " + std::string(name);
    }
    return text + '\n';
}

// The lines of the record that do not depend on the files: the versions, the program (its name is
// fontconfig's program name, which rules may test, and its file holds our Tahoma) and the
// environment.
std::string head() {
    std::string text(heading);
    text += "\nfontconfig " + number(static_cast<long long>(FcGetVersion()));
    text += "\nqt ";
    text += qVersion();
    const std::string program = programFile();
    text += "\nname " + program.substr(program.rfind('/') + 1);
    text += "\nprogram " + identity("/proc/self/exe");
    text += "\nlibrary " + identity(fontconfigLibrary());
    return text + environmentLines();
}

std::string fileLine(const std::string& path) {
    return "file " + contents(path) + ' ' + path + '\n';
}

// Where fontconfig looks for a configuration file or folder NAME (in an <include>, with its
// prefix "xdg" where XDG is true), every place it may be found at.
void placesOf(std::string name, bool xdg, std::set<std::string>& places) {
    const char* home = std::getenv("HOME");
    if (xdg) {
        if (const char* config = std::getenv("XDG_CONFIG_HOME"))
            name = std::string(config) + '/' + name;
        else if (home)
            name = std::string(home) + "/.config/" + name;
        else
            return;
    }
    if (name.starts_with('/')) {
        places.insert(name);
    } else if (name.starts_with('~')) {
        if (home)
            places.insert(home + name.substr(1));
    } else {
        std::string folders = std::getenv("FONTCONFIG_PATH") ? std::getenv("FONTCONFIG_PATH") : "";
        std::size_t start = 0;
        while (start < folders.size()) {
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            places.insert(folders.substr(start, end - start) + '/' + name);
            start = end + 1;
        }
        places.insert(std::string(systemFolder) + '/' + name);
    }
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The value of the attribute NAME in a start tag's ATTRIBUTES, or none.
std::optional<std::string> attribute(std::string_view attributes, std::string_view name) {
    std::size_t at = 0;
    while ((at = attributes.find(name, at)) != std::string_view::npos) {
        const bool starts = at == 0 || std::strchr(" \t\r\n", attributes[at - 1]);
        std::size_t next = attributes.find_first_not_of(" \t\r\n", at + name.size());
        at += name.size();
        if (!starts || next == std::string_view::npos || attributes[next] != '=')
            continue;
        next = attributes.find_first_not_of(" \t\r\n", next + 1);
        if (next == std::string_view::npos || (attributes[next] != '"' && attributes[next] != '\''))
            return std::nullopt;
        const std::size_t end = attributes.find(attributes[next], next + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        return std::string(attributes.substr(next + 1, end - next - 1));
    }
    return std::nullopt;
}

// Adds where each <include> of a configuration file's TEXT may be found; false where the text could
// name a file in a way this does not read (its own entities, references in a name).
bool addIncludes(std::string_view text, std::set<std::string>& places) {
    if (text.find("<!ENTITY") != std::string_view::npos)
        return false;
    std::size_t at = 0;
    while ((at = text.find("<include", at)) != std::string_view::npos) {
        at += std::strlen("<include");
        if (at >= text.size() || !std::strchr(" \t\r\n/>", text[at]))
            continue;
        const std::size_t tagEnd = text.find('>', at);
        if (tagEnd == std::string_view::npos)
            return false;
        const std::string_view attributes = text.substr(at, tagEnd - at);
        if (attributes.find('&') != std::string_view::npos)
            return false;
        if (attributes.ends_with('/'))
            continue;
        const std::size_t end = text.find("</include", tagEnd);
        if (end == std::string_view::npos)
            return false;
        const std::string_view name = text.substr(tagEnd + 1, end - tagEnd - 1);
        if (name.find_first_of("&<") != std::string_view::npos)
            return false;
        const bool xdg = attribute(attributes, "prefix") == "xdg";
        placesOf(std::string(name), xdg, places);
        placesOf(trimmed(name), xdg, places);
        at = end;
    }
    return true;
}

std::optional<int> valueOf(FcPattern* match, int setting) {
    FcValue value;
    if (FcPatternGet(match, settingNames()[setting], 0, &value) != FcResultMatch)
        return absent;
    if (boolean[setting] && value.type == FcTypeBool &&
        (value.u.b == FcFalse || value.u.b == FcTrue))
        return value.u.b == FcTrue ? 1 : 0;
    if (!boolean[setting] && value.type == FcTypeInteger && value.u.i >= 0)
        return value.u.i;
    return std::nullopt; // a value that rules of ours could not give in the same type
}

std::string edits(const Answer& answer) {
    // Each edit from one format, kept whole in the program's data (short literals pieced
    // together are compiled into instructions whose bytes read as misspelt words).
    static constexpr char deleted[] = "<edit name=\"%s\" mode=\"delete_all\"/>";
    static constexpr char assigned[] =
        "<edit name=\"%s\" mode=\"assign_replace\"><%s>%s</%s></edit>";
    std::string text;
    for (int setting = 0; setting < settingCount; ++setting) {
        const char* name = settingNames()[setting];
        const int value = answer.values[setting];
        char edit[256];
        if (value == absent) {
            std::snprintf(edit, sizeof edit, deleted, name);
        } else {
            const char* type = boolean[setting] ? "bool" : "int";
            const std::string shown = boolean[setting] ? (value ? "true" : "false") : number(value);
            std::snprintf(edit, sizeof edit, assigned, name, type, shown.c_str(), type);
        }
        text += edit;
    }
    return text;
}

bool useConfiguration(const std::string& text) {
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const bool set = FcConfigParseAndLoadFromMemory(
                         config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) &&
                     FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds a reference of its own
    return set;
}

// The system's configuration as fontconfig reads it for any program (FONTCONFIG_FILE, or
// fonts.conf where FONTCONFIG_PATH and the system keep it), without its fonts; none where it
// cannot be read.
FcConfig* systemRules() {
    FcConfig* config = FcConfigCreate();
    if (config && !FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

} // namespace

const std::array<const char*, settingCount>& settingNames() {
    static constexpr std::array<const char*, settingCount> names = {
        FC_ANTIALIAS, FC_HINTING,    FC_HINT_STYLE, FC_AUTOHINT,
        FC_RGBA,      FC_LCD_FILTER, FC_EMBOLDEN,   FC_EMBEDDED_BITMAP};
    return names;
}

std::vector<double> pixelSizes() {
    std::vector<double> sizes;
    for (const double points : {font::small, font::medium, font::large, font::title})
        sizes.push_back(tahoma(points).pixelSize());
    return sizes;
}

std::vector<Answer> answers(FcConfig* config, FcPattern* font, const std::vector<double>& sizes) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    const bool hasFile = FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    std::vector<Answer> found;
    for (const double size : sizes) {
        // The pattern Qt makes for an engine of the face: its family, file and index, the size.
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, family);
        if (hasFile) {
            FcPatternAddString(pattern, FC_FILE, file);
            FcPatternAddInteger(pattern, FC_INDEX, index);
        }
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcPattern* match = FcFontRenderPrepare(config, pattern, font);
        FcPatternDestroy(pattern);
        if (!match)
            return {};
        Answer answer{size, {}};
        bool representable = true;
        for (int setting = 0; setting < settingCount; ++setting) {
            const auto value = valueOf(match, setting);
            representable = representable && value;
            answer.values[setting] = value.value_or(absent);
        }
        FcPatternDestroy(match);
        if (!representable)
            return {};
        found.push_back(answer);
    }
    return found;
}

std::string configuration(const std::vector<Answer>& answers) {
    // No rescanning: this configuration has no files or fonts to look at again.
    std::string text = "<?xml version=\"1.0\"?><fontconfig>"
                       "<config><rescan><int>0</int></rescan></config>";
    if (!answers.empty())
        text += "<match target=\"font\">" + edits(answers.front()) + "</match>";
    for (const Answer& answer : answers)
        text += "<match target=\"font\"><test target=\"pattern\" name=\"pixelsize\" "
                "compare=\"eq\"><double>" +
                number(answer.pixelSize) + "</double></test>" + edits(answer) + "</match>";
    return text + "</fontconfig>";
}

std::optional<std::string> record(FcConfig* config, const std::vector<Answer>& answers) {
    if (answers.empty() || std::getenv("FONTCONFIG_SYSROOT"))
        return std::nullopt;
    std::set<std::string> places;
    const char* main = std::getenv("FONTCONFIG_FILE");
    placesOf(main ? main : "fonts.conf", false, places);
    FcStrList* files = FcConfigGetConfigFiles(config);
    while (FcChar8* file = files ? FcStrListNext(files) : nullptr) {
        const std::string path = reinterpret_cast<const char*>(file);
        places.insert(path);
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const std::string text = readRecord(path);
        if (!addIncludes(text, places)) {
            FcStrListDone(files);
            return std::nullopt;
        }
    }
    if (files)
        FcStrListDone(files);
    std::string text = head();
    for (const std::string& place : places) {
        if (place.find('\n') != std::string::npos)
            return std::nullopt;
        text += fileLine(place);
    }
    for (const Answer& answer : answers) {
        text += "answer " + number(answer.pixelSize);
        for (const int value : answer.values)
            text += ' ' + number(value);
        text += '\n';
    }
    return text;
}

std::optional<std::vector<Answer>> answersOf(const std::string& record) {
    const std::string expected = head();
    if (!record.starts_with(expected))
        return std::nullopt;
    std::vector<Answer> found;
    bool files = false;
    std::size_t at = expected.size();
    while (at < record.size()) {
        const std::size_t end = record.find('\n', at);
        if (end == std::string::npos)
            return std::nullopt; // a record cut short
        const std::string_view line(record.data() + at, end - at);
        at = end + 1;
        if (line.starts_with("file ") && found.empty()) {
            // "file", the kind, the size and the digest, then the path.
            std::size_t path = 0;
            for (int field = 0; field < 4 && path != std::string_view::npos; ++field)
                path = line.find(' ', path + (field ? 1 : 0));
            if (path == std::string_view::npos ||
                fileLine(std::string(line.substr(path + 1))) != std::string(line) + '\n')
                return std::nullopt;
            files = true;
        } else if (line.starts_with("answer ")) {
            Answer answer;
            const char* next = line.data() + std::strlen("answer ");
            const char* last = line.data() + line.size();
            auto parsed = std::from_chars(next, last, answer.pixelSize);
            for (int& value : answer.values) {
                if (parsed.ec != std::errc() || parsed.ptr == last || *parsed.ptr != ' ')
                    return std::nullopt;
                parsed = std::from_chars(parsed.ptr + 1, last, value);
            }
            if (parsed.ec != std::errc() || parsed.ptr != last)
                return std::nullopt;
            found.push_back(answer);
        } else {
            return std::nullopt;
        }
    }
    std::vector<double> sizes;
    for (const Answer& answer : found)
        sizes.push_back(answer.pixelSize);
    if (!files || sizes != pixelSizes())
        return std::nullopt;
    return found;
}

std::string recordPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (cache && cache[0] == '/')
        folder = cache;
    else if (home && home[0] == '/')
        folder = std::string(home) + "/.cache";
    else
        return {};
    // A record for each environment fontconfig reads, so that starts under different
    // configurations (FONTCONFIG_FILE, the language) do not write over each other's.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(digest(environmentLines())));
    return folder + "/vemo/tahoma-rules-" + name;
}

std::string readRecord(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    std::string text;
    struct stat status {};
    // A record is a few kilobytes, a file of rules seldom more.
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size < (16 << 20)) {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t read = ::read(file, text.data() + done, text.size() - done);
            if (read <= 0)
                break;
            done += static_cast<std::size_t>(read);
        }
        text.resize(done);
    }
    close(file);
    return text;
}

void keepNewestRecords(const std::string& folder, std::size_t count) {
    // The records by when they were written, the newest first.
    std::vector<std::pair<std::timespec, std::string>> records;
    if (DIR* entries = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(entries)) {
            const std::string path = folder + '/' + entry->d_name;
            struct stat status {};
            if (std::string_view(entry->d_name).starts_with("tahoma-rules-") &&
                lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
                records.emplace_back(status.st_mtim, path);
        }
        closedir(entries);
    }
    std::sort(records.begin(), records.end(), [](const auto& one, const auto& other) {
        return std::tie(one.first.tv_sec, one.first.tv_nsec) >
               std::tie(other.first.tv_sec, other.first.tv_nsec);
    });
    for (std::size_t at = count; at < records.size(); ++at)
        unlink(records[at].second.c_str());
}

bool writeRecord(const std::string& path, const std::string& text) {
    // The folders up to the record's, for the user alone.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    // Written beside it and renamed over it, so that a reader meets the old record or the new one.
    std::string temporary = path + ".XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0)
        return false;
    bool written = true;
    std::size_t done = 0;
    while (written && done < text.size()) {
        const ssize_t wrote = write(file, text.data() + done, text.size() - done);
        written = wrote > 0;
        done += written ? static_cast<std::size_t>(wrote) : 0;
    }
    written = close(file) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0;
    if (!written)
        unlink(temporary.c_str());
    return written;
}

bool useEmpty() {
    return useConfiguration(configuration({}));
}

bool useRemembered() {
    const std::string path = recordPath();
    if (path.empty())
        return false;
    const auto remembered = answersOf(readRecord(path));
    return remembered && useConfiguration(configuration(*remembered));
}

bool learn() {
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication);
    if (!fonts || fonts->nfont < 1)
        return false;
    FcConfig* system = systemRules();
    if (!system)
        return false;
    const auto found = answers(system, fonts->fonts[0], pixelSizes());
    const std::string rules = configuration(found);
    const bool used =
        !found.empty() &&
        FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                       reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue);
    if (used) {
        const std::string path = recordPath();
        if (const auto text = record(system, found);
            text && !path.empty() && writeRecord(path, *text))
            keepNewestRecords(path.substr(0, path.rfind('/')), keptRecords);
    }
    FcConfigDestroy(system);
    return used;
}

} // namespace vemo::tahomaRules
