/*
 * Stands in for the registry by searching the directories of a PATH string for a known program.
 * Opening the one known key hands out a fixed handle, and a query accepts that handle alone, so a
 * caller must open before it queries. The path string is the only state, so closing has nothing to
 * release. The search runs anew on every query, which means that two queries can differ if
 * programs are installed or removed between them.
 */
#include "registry_linux.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace vemo {

namespace {

// Nonzero, so that a handle still at its initial 0 is refused as invalid.
constexpr RegKey MsinfoKey = 1;
constexpr std::string_view MsinfoKeyName = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view MsinfoValueName = "PATH";
constexpr std::array<std::string_view, 3> Programs = {"hardinfo2", "hardinfo", "kinfocenter"};

// Key and value names are case-insensitive, as on Windows.
bool sameName(std::string_view a, std::string_view b) {
    // Folds ASCII letters only; other bytes must match exactly.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(
        a, b, [&](unsigned char x, unsigned char y) { return lower(x) == lower(y); });
}

// Empty entries would mean the current directory, relative ones depend on it: both are skipped.
std::vector<std::string_view> absoluteDirectories(std::string_view pathVariable) {
    // The views point into the caller's string, which must outlive the result.
    // "/usr/bin::bin:/opt" yields "/usr/bin" and "/opt".
    std::vector<std::string_view> directories;
    while (true) {
        const std::size_t colon = pathVariable.find(':');
        const std::string_view entry = pathVariable.substr(0, colon);
        if (entry.starts_with('/'))
            directories.push_back(entry);
        // Must come before the prefix is removed: npos + 1 wraps to 0, and the loop would never
        // end.
        if (colon == std::string_view::npos)
            return directories;
        pathVariable.remove_prefix(colon + 1);
    }
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    // Directories can pass the X_OK test as well, hence the check for a regular file.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> findSystemInfoProgram(std::string_view pathVariable) {
    const std::vector<std::string_view> directories = absoluteDirectories(pathVariable);
    // The program's rank counts before the directory's: hardinfo2 in the last directory wins over
    // hardinfo in the first.
    for (const std::string_view program : Programs) {
        for (const std::string_view directory : directories) {
            std::string candidate(directory);
            if (!candidate.ends_with('/'))
                candidate += '/';
            candidate += program;
            if (isExecutableFile(candidate))
                return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

LinuxRegistry::LinuxRegistry(std::string pathVariable) : pathVariable_(std::move(pathVariable)) {}

long LinuxRegistry::RegOpenKeyExA(RegKey root, const std::string& subKey, std::uint32_t,
                                  std::uint32_t, RegKey& result) {
    if (root != HkeyLocalMachine || !sameName(subKey, MsinfoKeyName))
        return ErrorFileNotFound;
    result = MsinfoKey;
    return ErrorSuccess;
}

long LinuxRegistry::RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t& type,
                                     unsigned char* data, std::uint32_t& size) {
    if (key != MsinfoKey)
        return ErrorInvalidHandle;
    if (!sameName(valueName, MsinfoValueName))
        return ErrorFileNotFound;
    const std::optional<std::string> program = findSystemInfoProgram(pathVariable_);
    if (!program)
        return ErrorFileNotFound;

    // Stored as Windows stores a REG_SZ: with its terminating NUL.
    const auto needed = static_cast<std::uint32_t>(program->size() + 1);
    type = RegSz;
    if (data == nullptr) {
        size = needed;
        return ErrorSuccess;
    }
    // "/usr/bin/hardinfo" has 17 characters and needs 18 bytes; offered 17, the call copies
    // nothing and reports 18, so the caller can retry.
    if (needed > size) {
        size = needed;
        return ErrorMoreData;
    }
    std::memcpy(data, program->c_str(), needed);
    size = needed;
    return ErrorSuccess;
}

long LinuxRegistry::RegCloseKey(RegKey key) {
    return key == MsinfoKey ? ErrorSuccess : ErrorInvalidHandle;
}

std::unique_ptr<Registry> makeSystemRegistry() {
    const char* path = std::getenv("PATH");
    // getenv returns null when PATH is unset, and a std::string must not be built from null.
    return std::make_unique<LinuxRegistry>(path != nullptr ? path : "");
}

} // namespace vemo
