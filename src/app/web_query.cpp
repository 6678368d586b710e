/*
 * Reads the game's settings out of a page address's query text. ParseWebQuery cuts the text into
 * pairs, decodes each key and value, and fills the matching field of a WebQuery. A bad value costs
 * a log line and leaves its field unset, while the remaining pairs are still read.
 */
#include "app/web_query.h"

#include <charconv>
#include <string>

#include "platform/core/log.h"

namespace kes {
namespace {

// The -1 for a character that is no hex digit is what lets Decode test an escape before using it.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // An escape needs two hex digits inside the text: "%3A" gives 3 * 16 + 10 = 58, a
            // colon. Otherwise the '%' alone is copied and the characters after it go through the
            // loop as usual.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<uint64_t> Count(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

WebQuery ParseWebQuery(std::string_view search) {
    WebQuery query;
    if (!search.empty() && search.front() == '?') search.remove_prefix(1);
    while (!search.empty()) {
        const size_t amp = search.find('&');
        // Pairs and keys are split before decoding, so an escaped '&' (%26) or '=' (%3D) stays
        // part of its value. Without another '&', amp is npos and substr takes all that is left.
        const std::string_view pair = search.substr(0, amp);
        search = amp == std::string_view::npos ? std::string_view{} : search.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string key = Decode(pair.substr(0, eq));
        const std::string value =
            eq == std::string_view::npos ? std::string{} : Decode(pair.substr(eq + 1));
        bool ok = true;
        if (key == "seed") {
            // The field is assigned even when parsing fails, so in "seed=5&seed=x" the second pair
            // clears the first.
            query.seed = Count(value);
            ok = query.seed.has_value();
        } else if (key == "frames") {
            query.frames = Count(value);
            ok = query.frames.has_value();
        } else if (key == "clock") {
            query.clock = ParseDateTime(value);
            ok = query.clock.has_value();
        } else if (key == "fixed") {
            // A bare "fixed" counts as "fixed=1"; "fixed=0" is logged and leaves fixed frames off.
            ok = value == "1" || value.empty();
            query.fixedFrames = ok;
        } else {
            continue;  // the page's own keys, or nothing the game reads
        }
        if (!ok) LogWarning("address: '", key, "=", value, "' does not parse; ignored");
    }
    return query;
}

}  // namespace kes
