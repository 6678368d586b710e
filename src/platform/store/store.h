// The saved-settings store: every bit of the player's progress lives here as key -> value.
// The game uses only the six Get/Set calls; the engine drives Commit/Checkpoint around frames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kes {

// A stored value: one of the three kinds the game knows. The index is the kind's id on disk.
using StoreValue = std::variant<int32_t, float, std::string>;

// How saving stands, for the notice that tells the player. A store that only lives in memory by
// design (tests) always reports On.
struct StoreHealth {
    enum class Saving : uint8_t {
        On,        // writes reach the file
        ReadOnly,  // the saved game was read, but its file cannot be written: writes last until
                   // exit
        Off,       // no saved game could be read or made: writes last until exit
        Stalled,   // writes stopped reaching the file; they are kept in memory and retried
    };
    // Why writes do not reach the file, as far as the store can tell.
    // NewerGame: the saved game is one a newer version of the game wrote; it is left alone.
    enum class Cause : uint8_t { None, NotWritable, DiskFull, NewerGame, Unknown };

    Saving saving = Saving::On;
    Cause cause = Cause::None;
    std::string file;        // the saved game's file ("" when there never was one)
    std::string movedAside;  // where an unreadable saved game was moved at open ("" if none)
    uint32_t changes = 0;    // grows with every change of the fields above
};

struct StoreEntry {
    std::string key;
    StoreValue value;
    bool operator==(const StoreEntry&) const = default;
};

class Store {
public:
    virtual ~Store() = default;

    // The stored int, or 0 when absent or of another kind (another kind is logged once per key).
    virtual int32_t GetInt(std::string_view key) const = 0;
    // The stored float, or 0.0f when absent or of another kind.
    virtual float GetFloat(std::string_view key) const = 0;
    // The stored text, or "" when absent or of another kind.
    virtual std::string GetString(std::string_view key) const = 0;

    // Replaces any earlier value of the key, whatever its kind.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Grows by one with every Set* that changed a value, and never goes back: a reader that keeps
    // what it read (the planets list reads its levels every frame) reads again when this moved.
    virtual uint64_t Changes() const = 0;

    // Engine side: makes the writes since the last Commit durable in one transaction (per frame).
    virtual void Commit() = 0;
    // Engine side: commits, then folds the write-ahead log into the main file (off the frame only).
    virtual void Checkpoint() = 0;
    // Engine side: every entry, sorted by key (byte order).
    virtual std::vector<StoreEntry> Entries() const = 0;
    // How saving stands now (cheap, and copies nothing: read it every frame).
    virtual const StoreHealth& Health() const {
        static const StoreHealth kAlwaysOn;
        return kAlwaysOn;
    }
};

// One compact JSON object of all entries sorted by key: ints as integers, floats always with a
// decimal point (shortest text that reads back to the same float; non-finite ones become null),
// texts as escaped strings. Defined in memory_store.cpp.
std::string DumpJson(const Store& store);

}  // namespace kes
