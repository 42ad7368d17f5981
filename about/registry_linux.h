#pragma once

#include "registry.h"

namespace vemo {

// There is no registry here. This one has a single key, where Windows keeps the path of its
// system-information program (HKLM "SOFTWARE\Microsoft\Shared Tools\MSINFO", value "PATH"), and
// answers it with the first of hardinfo2, hardinfo, kinfocenter found on the given PATH.
class LinuxRegistry final : public Registry {
public:
    explicit LinuxRegistry(std::string pathVariable);

    long RegOpenKeyExA(RegKey root, const std::string& subKey, std::uint32_t options,
                       std::uint32_t samDesired, RegKey& result) override;
    long RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t& type,
                          unsigned char* data, std::uint32_t& size) override;
    long RegCloseKey(RegKey key) override;

private:
    std::string pathVariable_;
};

} // namespace vemo
