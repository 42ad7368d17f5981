#include "registry.h"

#include <vector>

namespace vemo {

namespace {

// READ_CONTROL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS |
// KEY_NOTIFY | KEY_CREATE_LINK
constexpr std::uint32_t KeyAccess = 0x2003F;
// The first buffer offered; a longer value is read with the size the registry asks for.
constexpr std::uint32_t ValueBufferSize = 1024;

// Closes an opened key when it goes out of scope.
class OpenedKey {
public:
    OpenedKey(Registry& registry, RegKey key) : registry_(registry), key_(key) {}
    ~OpenedKey() { registry_.RegCloseKey(key_); }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

    RegKey get() const { return key_; }

private:
    Registry& registry_;
    RegKey key_;
};

bool fail(std::string& KeyVal) {
    KeyVal.clear();
    return false;
}

} // namespace

bool GetKeyValue(Registry& registry, RegKey KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
    RegKey handle = 0;
    if (registry.RegOpenKeyExA(KeyRoot, KeyName, 0, KeyAccess, handle) != ErrorSuccess)
        return fail(KeyVal);
    const OpenedKey key(registry, handle);

    std::vector<unsigned char> buffer(ValueBufferSize);
    std::uint32_t size = ValueBufferSize;
    std::uint32_t type = RegNone;
    long status = registry.RegQueryValueExA(key.get(), SubKeyRef, type, buffer.data(), size);
    // A value that does not fit: the registry says how many bytes it needs; ask once more with
    // a buffer of that size, as the registry is meant to be read.
    if (status == ErrorMoreData && size > buffer.size()) {
        buffer.assign(size, 0);
        status = registry.RegQueryValueExA(key.get(), SubKeyRef, type, buffer.data(), size);
    }
    if (status != ErrorSuccess)
        return fail(KeyVal);
    if (size == 0) {
        KeyVal.clear();
        throw UnreadableValue();
    }
    // More than the buffer holds: a registry that does not keep to the size it was given.
    if (size > buffer.size())
        return fail(KeyVal);

    if (type == RegSz) {
        const std::uint32_t kept = buffer[size - 1] == 0 ? size - 1 : size;
        KeyVal.assign(reinterpret_cast<const char*>(buffer.data()), kept);
    } else if (type == RegDword) {
        // Anything but four bytes is not a 32-bit number.
        if (size != 4)
            return fail(KeyVal);
        const std::uint32_t number = std::uint32_t{buffer[0]} | std::uint32_t{buffer[1]} << 8 |
                                     std::uint32_t{buffer[2]} << 16 |
                                     std::uint32_t{buffer[3]} << 24;
        KeyVal = std::to_string(number);
    }
    return true;
}

} // namespace vemo
