#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vemo {

// An open registry key, or one of the predefined roots.
using RegKey = std::uintptr_t;

// The values of <windows.h>, spelled so that its macros of the same meaning cannot clash.
inline constexpr RegKey HkeyCurrentUser = 0x80000001;
inline constexpr RegKey HkeyLocalMachine = 0x80000002;

inline constexpr long ErrorSuccess = 0;
inline constexpr long ErrorFileNotFound = 2;
inline constexpr long ErrorInvalidHandle = 6;
inline constexpr long ErrorMoreData = 234;

inline constexpr std::uint32_t RegNone = 0;
inline constexpr std::uint32_t RegSz = 1;
inline constexpr std::uint32_t RegExpandSz = 2;
inline constexpr std::uint32_t RegBinary = 3;
inline constexpr std::uint32_t RegDword = 4;
inline constexpr std::uint32_t RegMultiSz = 7;
inline constexpr std::uint32_t RegQword = 11;

// The three registry calls we need, named and shaped after their Windows counterparts.
class Registry {
public:
    virtual ~Registry() = default;

    virtual long RegOpenKeyExA(RegKey root, const std::string& subKey, std::uint32_t options,
                               std::uint32_t samDesired, RegKey& result) = 0;
    // size: in, the bytes data can hold; out, the bytes written (or needed, with ErrorMoreData).
    virtual long RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t& type,
                                  unsigned char* data, std::uint32_t& size) = 0;
    virtual long RegCloseKey(RegKey key) = 0;
};

// How a lookup ended: the value was read; it was not (a missing key or value, a REG_DWORD not
// exactly 4 bytes long); or it has no bytes at all, which cannot be taken apart. A value longer
// than the first 1024-byte buffer is asked for again with the size the registry reports.
enum class Lookup { Read, Failed, Empty };

// Reads value SubKeyRef of key KeyName under KeyRoot into KeyVal: a string as stored (less one
// terminating NUL), a REG_DWORD in decimal; any other type leaves KeyVal as it was and still
// counts as read. Unless it was read, KeyVal is emptied. Every key opened is closed again.
Lookup ReadKeyValue(Registry& registry, RegKey KeyRoot, const std::string& KeyName,
                    const std::string& SubKeyRef, std::string& KeyVal);

// True when ReadKeyValue reads the value.
bool GetKeyValue(Registry& registry, RegKey KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

// The registry of the platform we run on.
std::unique_ptr<Registry> makeSystemRegistry();

} // namespace vemo
