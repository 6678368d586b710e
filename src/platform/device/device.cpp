#include "platform/device/device.h"

#include <cstring>

namespace kes {
namespace {

// Anything past the browser's own limit is not a page the game links to.
constexpr size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// RFC 3986's unreserved and reserved characters plus '%', less the quote and '$': the opener
// is a shell script on many desktops and older ones mishandled those. Anything else must arrive
// percent-encoded, so a URL cannot turn into more than one plain argument on the way.
bool IsUrlChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != '\0' && std::strchr("-._~:/?#[]@!&()*+,;=%", c) != nullptr;
}

}  // namespace

Device::~Device() = default;

void Device::KeepScreenOn(bool /*on*/) {}

bool IsOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size()) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#') return false;  // no host
    for (char c : url) {
        if (!IsUrlChar(c)) return false;
    }
    return true;
}

std::string FileUrl(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || (c != '\0' && std::strchr("-._~/", c));
        if (plain) {
            url += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

}  // namespace kes
