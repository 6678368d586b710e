/*
 * Keeps typed values in a hash map and can dump any Store as JSON. Reads never convert: an absent
 * key or one of another kind gives zero or an empty text. Writes go through Slot, which finds or
 * creates the entry, and they count a change and return the key's address only if the value really
 * changed; SqliteStore uses that address to know what to write out. DumpJson works through Entries
 * alone, so it serves other stores too.
 */
#include "platform/store/memory_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/float_compat.h"
#include "platform/core/log.h"

namespace kes {
namespace {

// The cases follow the order of the StoreValue alternatives, which SqliteStore also writes to disk
// as kind ids.
const char* KindName(const StoreValue& value) {
    switch (value.index()) {
        case 0:
            return "an int";
        case 1:
            return "a float";
        default:
            return "a text";
    }
}

}  // namespace

int32_t MemoryStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    // The held value stays as it is; only this read falls back to 0.
    WarnKindMismatch(key, it->second, "an int");
    return 0;
}

float MemoryStore::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    if (const auto* v = std::get_if<float>(&it->second)) return *v;
    WarnKindMismatch(key, it->second, "a float");
    return 0.0f;
}

std::string MemoryStore::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    WarnKindMismatch(key, it->second, "a text");
    return {};
}

std::vector<StoreEntry> MemoryStore::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    // Hash map order is arbitrary; sorting by key gives equal contents the same order, and so the
    // same dump.
    std::sort(entries.begin(), entries.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return entries;
}

const std::string* MemoryStore::PutInt(std::string_view key, int32_t value) {
    auto [it, created] = Slot(key);
    const auto* old = std::get_if<int32_t>(&it->second);
    // A new slot already holds int 0, so without the created test, writing 0 to an absent key
    // would pass for no change and would not be reported.
    if (!created && old && *old == value) return nullptr;
    it->second = value;
    ++changes_;
    // The map's nodes do not move on a rehash, so this address survives later insertions.
    return &it->first;
}

const std::string* MemoryStore::PutFloat(std::string_view key, float value) {
    auto [it, created] = Slot(key);
    // Bits, not ==: 0.0 and -0.0 differ and a NaN must still count as written.
    const auto* old = std::get_if<float>(&it->second);
    if (!created && old && FloatBits(*old) == FloatBits(value)) {
        return nullptr;
    }
    it->second = value;
    ++changes_;
    return &it->first;
}

const std::string* MemoryStore::PutString(std::string_view key, std::string_view value) {
    auto [it, created] = Slot(key);
    // Reuses the old text's buffer: the game rewrites the same texts every frame.
    if (auto* text = std::get_if<std::string>(&it->second)) {
        if (*text == value) return nullptr;
        text->assign(value);
    } else {
        // Also taken by a new key, whose slot holds int 0, so even an empty text counts as a
        // change there.
        it->second = std::string(value);
    }
    ++changes_;
    return &it->first;
}

const StoreValue* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Looks up by view first, so a key that exists costs no string allocation.
std::pair<MemoryStore::Map::iterator, bool> MemoryStore::Slot(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) return {it, false};
    return {values_.emplace(std::string(key), int32_t{0}).first, true};
}

void MemoryStore::WarnKindMismatch(std::string_view key, const StoreValue& held,
                                   const char* wanted) const {
    // The key alone is remembered: a later read of it as yet another wrong kind is not logged
    // either.
    if (warnedKeys_.find(key) != warnedKeys_.end()) return;
    warnedKeys_.emplace(key);
    LogWarning("saved key '", key, "' holds ", KindName(held), " but was read as ", wanted,
               "; using the default");
}

// ---- JSON dump -------------------------------------------------------------------------------

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 if it is malformed (overlong forms,
// surrogates and code points past U+10FFFF are malformed too).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) -> unsigned {
        // Past the end this gives 0, which fails each continuation range, so a sequence cut off by
        // the end of the text counts as malformed.
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    // The range for the second byte, narrowed below for four lead bytes. For ED A0 80, a
    // surrogate, high becomes 9F, A0 lies above it and the result is 0; E2 82 AC passes and gives
    // 3.
    unsigned low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    }
    return length;
}

// Returns false if malformed UTF-8 had to be replaced by U+FFFD.
bool AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    bool clean = true;
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (std::size_t n = Utf8SequenceLength(text, i); n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += "\\ufffd";
            clean = false;
            // Skips one byte only, so valid text right after a bad byte is kept. E2 82 followed by
            // a quote gives two replacements and then the escaped quote.
            ++i;
        }
    }
    out += '"';
    return clean;
}

// Shortest text that reads back to the same float, always with a decimal point in the mantissa
// so the runner's JSON reader sees a float even for whole numbers (36 -> 36.0, 1e-07 -> 1.0e-07).
void AppendFloat(std::string& out, float value, std::string_view key) {
    // JSON has no way to write NaN or infinity as a number.
    if (!std::isfinite(value)) {
        LogWarning("saved key '", key, "' holds a non-finite float (", value, "); dumped as null");
        out += "null";
        return;
    }
    char buffer[32];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t exponent = text.find('e');
    // Without an exponent, find gives npos and the mantissa is the whole text.
    const std::string_view mantissa = text.substr(0, exponent);
    out.append(mantissa);
    if (mantissa.find('.') == std::string_view::npos) out += ".0";
    if (exponent != std::string_view::npos) out.append(text.substr(exponent));
}

}  // namespace

std::string DumpJson(const Store& store) {
    std::string out = "{";
    bool clean = true;
    bool first = true;
    for (const StoreEntry& entry : store.Entries()) {
        if (!first) out += ',';
        first = false;
        // The &= always makes the call; a short-circuiting && would stop writing keys and texts
        // after the first malformed one.
        clean &= AppendJsonString(out, entry.key);
        out += ':';
        if (const auto* i = std::get_if<int32_t>(&entry.value)) {
            out += std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&entry.value)) {
            AppendFloat(out, *f, entry.key);
        } else {
            clean &= AppendJsonString(out, std::get<std::string>(entry.value));
        }
    }
    out += '}';
    if (!clean) LogWarning("saved data holds text that is not valid UTF-8; dumped it as U+FFFD");
    return out;
}

}  // namespace kes
