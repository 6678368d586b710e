// A store that lives only in memory: the test double for Store, and the read cache that
// SqliteStore keeps in front of its file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/store/store.h"

namespace kes {

class MemoryStore final : public Store {
public:
    int32_t GetInt(std::string_view key) const override;
    float GetFloat(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override { PutInt(key, value); }
    void SetFloat(std::string_view key, float value) override { PutFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { PutString(key, value); }
    // Counts the Put* calls that changed the store (a moved-from or assigned store keeps the
    // count it was given, so a cache that is replaced wholesale counts for its owner elsewhere).
    uint64_t Changes() const override { return changes_; }

    // Nothing to make durable.
    void Commit() override {}
    void Checkpoint() override {}
    std::vector<StoreEntry> Entries() const override;

    // Writes like Set*. Returns the stored key if the store changed, null if the key already
    // held exactly this value (same kind, same bits). Keys are never removed, so the key's
    // address stays valid for the store's lifetime.
    const std::string* PutInt(std::string_view key, int32_t value);
    const std::string* PutFloat(std::string_view key, float value);
    const std::string* PutString(std::string_view key, std::string_view value);

    // The stored value, or null when absent.
    const StoreValue* Find(std::string_view key) const;
    std::size_t Size() const { return values_.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;

    // The value slot for a key and whether it was just created (as int 0).
    std::pair<Map::iterator, bool> Slot(std::string_view key);
    // Logs a read of the wrong kind, once per key so a per-frame read cannot flood the log.
    void WarnKindMismatch(std::string_view key, const StoreValue& held, const char* wanted) const;

    Map values_;
    uint64_t changes_ = 0;
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> warnedKeys_;
};

}  // namespace kes
