/*
 * Passes the registry calls on to the Windows functions of the same names and returns their status
 * codes unchanged. Callers compare those codes with the project's own constants, so the assertions
 * below stop the build if the two sets differ.
 */
#include "registry.h"

#include <windows.h>

namespace vemo {

namespace {

static_assert(ErrorSuccess == ERROR_SUCCESS);
static_assert(ErrorFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(ErrorInvalidHandle == ERROR_INVALID_HANDLE);
static_assert(ErrorMoreData == ERROR_MORE_DATA);
static_assert(RegSz == REG_SZ && RegExpandSz == REG_EXPAND_SZ && RegBinary == REG_BINARY);
static_assert(RegDword == REG_DWORD && RegMultiSz == REG_MULTI_SZ && RegQword == REG_QWORD);
static_assert(sizeof(RegKey) == sizeof(HKEY));

// In a 64-bit build 0x80000002 becomes 0xFFFFFFFF80000002; handles outside the range pass through
// unchanged.
HKEY toHkey(RegKey key) {
    // The predefined roots are 32-bit values that Windows sign-extends to pointer width.
    if (key >= 0x80000000u && key <= 0x800000FFu)
        return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(key)));
    return reinterpret_cast<HKEY>(key);
}

class WindowsRegistry final : public Registry {
public:
    long RegOpenKeyExA(RegKey root, const std::string& subKey, std::uint32_t options,
                       std::uint32_t samDesired, RegKey& result) override {
        HKEY opened = nullptr;
        // The leading :: is needed: inside the class the plain name finds this method.
        const LONG status =
            ::RegOpenKeyExA(toHkey(root), subKey.c_str(), options, samDesired, &opened);
        if (status == ERROR_SUCCESS)
            result = reinterpret_cast<RegKey>(opened);
        return status;
    }

    long RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t& type,
                          unsigned char* data, std::uint32_t& size) override {
        DWORD valueType = 0;
        DWORD valueSize = size;
        const LONG status = ::RegQueryValueExA(toHkey(key), valueName.c_str(), nullptr, &valueType,
                                               data, &valueSize);
        // Copied back whatever the status, because with ERROR_MORE_DATA the size tells the caller
        // how large a buffer to bring.
        type = valueType;
        size = valueSize;
        return status;
    }

    long RegCloseKey(RegKey key) override { return ::RegCloseKey(toHkey(key)); }
};

} // namespace

std::unique_ptr<Registry> makeSystemRegistry() {
    return std::make_unique<WindowsRegistry>();
}

} // namespace vemo
