#pragma once

#include "registry.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An in-memory registry that keeps to the buffer size it is offered and records the calls it gets.
class FakeRegistry final : public vemo::Registry {
public:
    struct OpenCall {
        vemo::RegKey root;
        std::string subKey;
        std::uint32_t options;
        std::uint32_t samDesired;
    };
    struct QueryCall {
        vemo::RegKey key;
        std::string valueName;
        std::uint32_t offered;
        bool offeredAllNul;
    };

    // What a failed open leaves in its result, so that closing it anyway shows.
    static constexpr vemo::RegKey UnopenedHandle = 0xBAD;
    // Written past the value's bytes: reading them shows as a wrong result.
    static constexpr unsigned char Poison = 0xA5;

    void addKey(vemo::RegKey root, const std::string& name) { keys_[{root, name}]; }
    void addValue(vemo::RegKey root, const std::string& key, const std::string& name,
                  std::uint32_t type, std::string bytes) {
        keys_[{root, key}][name] = {type, std::move(bytes)};
    }
    // Report this size after a successful query, whatever was written (a misbehaving registry).
    void reportSize(std::uint32_t size) { reportedSize_ = size; }
    // Each value grows by this many bytes whenever a query is refused for want of room, as if
    // someone wrote it between two queries.
    void growAfterRefusal(std::size_t bytes) { growth_ = bytes; }

    long RegOpenKeyExA(vemo::RegKey root, const std::string& subKey, std::uint32_t options,
                       std::uint32_t samDesired, vemo::RegKey& result) override {
        opens.push_back({root, subKey, options, samDesired});
        const auto key = keys_.find({root, subKey});
        if (key == keys_.end()) {
            result = UnopenedHandle;
            return vemo::ErrorFileNotFound;
        }
        result = nextHandle_++;
        opened_[result] = &key->second;
        closeCounts_[result] = 0;
        return vemo::ErrorSuccess;
    }

    long RegQueryValueExA(vemo::RegKey key, const std::string& valueName, std::uint32_t& type,
                          unsigned char* data, std::uint32_t& size) override {
        queries.push_back({key, valueName, size,
                           std::all_of(data, data + size, [](unsigned char c) { return c == 0; })});
        const auto values = opened_.find(key);
        if (values == opened_.end() || closeCounts_[key] != 0)
            return vemo::ErrorInvalidHandle;
        const auto value = values->second->find(valueName);
        if (value == values->second->end())
            return vemo::ErrorFileNotFound;
        auto& [valueType, bytes] = value->second;
        type = valueType;
        const auto length = static_cast<std::uint32_t>(bytes.size());
        if (length > size) {
            size = length;
            bytes.append(growth_, 'g');
            return vemo::ErrorMoreData;
        }
        std::memcpy(data, bytes.data(), length);
        std::fill(data + length, data + size, Poison);
        size = reportedSize_.value_or(length);
        return vemo::ErrorSuccess;
    }

    long RegCloseKey(vemo::RegKey key) override {
        closes.push_back(key);
        const auto count = closeCounts_.find(key);
        if (count == closeCounts_.end())
            return vemo::ErrorInvalidHandle;
        ++count->second;
        return vemo::ErrorSuccess;
    }

    int openedCount() const { return static_cast<int>(closeCounts_.size()); }
    // Each key opened was closed once, and nothing else was closed.
    bool eachOpenedKeyClosedOnce() const {
        return closes.size() == closeCounts_.size() &&
               std::all_of(closeCounts_.begin(), closeCounts_.end(),
                           [](const auto& entry) { return entry.second == 1; });
    }

    std::vector<OpenCall> opens;
    std::vector<QueryCall> queries;
    std::vector<vemo::RegKey> closes;

private:
    using Values = std::map<std::string, std::pair<std::uint32_t, std::string>>;
    std::map<std::pair<vemo::RegKey, std::string>, Values> keys_;
    std::map<vemo::RegKey, Values*> opened_;
    std::map<vemo::RegKey, int> closeCounts_;
    vemo::RegKey nextHandle_ = 0x1000;
    std::optional<std::uint32_t> reportedSize_;
    std::size_t growth_ = 0;
};
