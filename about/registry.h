#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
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

// A value of no bytes cannot be taken apart: reading it is an error, which ends the caller's
// search as any error there does.
class UnreadableValue : public std::runtime_error {
public:
    UnreadableValue() : std::runtime_error("a registry value of no bytes") {}
};

// Reads value SubKeyRef of key KeyName under KeyRoot into KeyVal: a string as stored (less one
// terminating NUL), a REG_DWORD in decimal; any other type leaves KeyVal as it was and still
// counts as read. True when the value was read; otherwise (a missing key or value, a REG_DWORD
// not exactly 4 bytes long) KeyVal is emptied. A value longer than the first 1024-byte buffer is
// asked for again with the size the registry reports. A value of no bytes empties KeyVal and
// throws UnreadableValue. Every key opened is closed again.
bool GetKeyValue(Registry& registry, RegKey KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

// The registry of the platform we run on.
std::unique_ptr<Registry> makeSystemRegistry();

} // namespace vemo
