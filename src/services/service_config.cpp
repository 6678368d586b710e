/*
 * Turns the service configuration's JSON text into a ServiceConfig, replacing what is missing or
 * malformed with a fallback and logging it. ParseServiceConfig reads the game service identifiers
 * through ReadIds and the ad unit and page addresses through Text, which applies a check to the
 * value found. One bad entry therefore costs that entry and leaves the others in force.
 * BuiltInServiceConfig does this once for the compiled-in text and keeps the result.
 */
#include "services/service_config.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace kes {
namespace {

using Json = nlohmann::json;

constexpr size_t kIdLength = 18;

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// The service's identifiers are 18 characters of letters, digits, '-' and '_'.
bool IsServiceId(std::string_view id) {
    if (id.size() != kIdLength) return false;
    for (char c : id)
        if (!IsIdChar(c)) return false;
    return true;
}

bool AllDigits(std::string_view s) {
    // Refuses an empty text, so an ad unit with nothing before or after its slash fails, and
    // limits a number to 20 digits.
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "ca-app-pub-" publisher number "/" unit number.
bool IsAdUnit(std::string_view unit) {
    constexpr std::string_view kPrefix = "ca-app-pub-";
    // substr shortens itself to what is there, so a text shorter than the prefix compares unequal
    // and is refused.
    if (unit.substr(0, kPrefix.size()) != kPrefix) return false;
    unit.remove_prefix(kPrefix.size());
    // Splits at the first slash: "ca-app-pub-12/34" leaves "12" and "34". A second slash would
    // fall into the unit number and fail the digit test.
    const size_t slash = unit.find('/');
    if (slash == std::string_view::npos) return false;
    return AllDigits(unit.substr(0, slash)) && AllDigits(unit.substr(slash + 1));
}

void Replaced(std::string_view what, std::string_view why, std::string_view fallback) {
    LogWarning("service config: ", what, " ", why, "; using ",
               fallback.empty() ? std::string("nothing") : "\"" + std::string(fallback) + "\"");
}

// The text at key of object, if it is one that check accepts; otherwise fallback, logged.
std::string Text(const Json& object, std::string_view key, bool (*check)(std::string_view),
                 std::string_view rule, std::string fallback) {
    // Missing, of the wrong type and refused by check are told apart for the log, but all three
    // return the fallback. The type is tested before get_ref, which throws on a mismatch.
    const auto it = object.find(key);
    if (it == object.end()) {
        Replaced(key, "is missing", fallback);
        return fallback;
    }
    if (!it->is_string()) {
        Replaced(key, "is not a text", fallback);
        return fallback;
    }
    const std::string& value = it->get_ref<const std::string&>();
    if (!check(value)) {
        Replaced(key, Concat("is \"", value, "\", not ", rule), fallback);
        return fallback;
    }
    return value;
}

// An empty address is none configured: the game's own page stands in for a privacy page, and
// the share goes without a link.
bool IsPage(std::string_view url) {
    // Accepting the empty text lets a build leave an address out on purpose without a warning;
    // leaving out the key itself logs one.
    return url.empty() || IsOpenableUrl(url);
}

void WarnUnknown(const Json& object, std::string_view where,
                 const std::set<std::string, std::less<>>& known) {
    for (const auto& item : object.items())
        if (!known.contains(item.key()))
            LogWarning("service config: unknown ", where, "\"", item.key(), "\" ignored");
}

GPGSIds ReadIds(const Json& root) {
    // Starts with each identifier set to its own field name, so the early return below still gives
    // a complete set.
    GPGSIds ids = GPGSIds::Names();
    const auto it = root.find("gameServices");
    if (it == root.end() || !it->is_object()) {
        LogWarning(
            "service config: \"gameServices\" is missing or not an object; every game "
            "service identifier is its own name");
        return ids;
    }
    std::set<std::string, std::less<>> names, seen;
    for (const GPGSIds::Field& f : GPGSIds::Fields()) {
        names.emplace(f.name);
        std::string id =
            Text(*it, f.name, IsServiceId, "18 letters, digits, '-' or '_'", std::string(f.name));
        // Two names on one identifier would credit one achievement for another.
        if (id != f.name && !seen.insert(id).second) {
            Replaced(f.name, Concat("repeats the identifier \"", id, "\""), f.name);
            id = std::string(f.name);
        }
        // f.member is a pointer to a member, so this one loop fills the fields that Fields()
        // lists.
        ids.*f.member = std::move(id);
    }
    WarnUnknown(*it, "game service ", names);
    return ids;
}

}  // namespace

ServiceConfig ParseServiceConfig(std::string_view json) {
    // No exceptions: a text that does not parse reads as discarded.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    ServiceConfig config;
    // Covers text that does not parse as well as valid JSON of another kind, such as an array or a
    // number. The identifiers then become their own names and no other key is read.
    if (!root.is_object()) {
        LogWarning("service config: the text is not a JSON object; using the safe defaults");
        config.ids = GPGSIds::Names();
        return config;
    }
    config.ids = ReadIds(root);
    // Unlike the pages below, an empty ad unit fails its check, so it is logged even though the
    // fallback is empty too.
    config.adUnit = Text(root, "adUnit", IsAdUnit, "\"ca-app-pub-<digits>/<digits>\"", "");
    config.storePage = Text(root, "storePage", IsPage, "an openable address", "");
    config.adPrivacyPage = Text(root, "adPrivacyPage", IsPage, "an openable address", "");
    config.analyticsPolicyPage =
        Text(root, "analyticsPolicyPage", IsPage, "an openable address", "");
    config.privacyPolicyPage = Text(root, "privacyPolicyPage", IsPage, "an openable address", "");
    WarnUnknown(root, "key ",
                {"gameServices", "adUnit", "storePage", "adPrivacyPage", "analyticsPolicyPage",
                 "privacyPolicyPage"});
    return config;
}

const ServiceConfig& BuiltInServiceConfig() {
    // Parsed at the first call and kept until the program ends, so the returned reference stays
    // valid and the warnings are logged once.
    static const ServiceConfig config = ParseServiceConfig(BuiltInServiceConfigText());
    return config;
}

}  // namespace kes
