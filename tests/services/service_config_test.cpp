// The build's service configuration: the file in the repo reads cleanly, and every kind of bad
// value is logged by name and replaced by its safe default.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "services/service_config.h"
#include "support/log_capture.h"

namespace kes {
namespace {

// True if the word occurs anywhere in at least one line. With no lines it is false, so a bad value
// that logs nothing fails its case.
bool Mentions(const std::vector<std::string>& lines, const std::string& word) {
    for (const std::string& l : lines)
        if (l.find(word) != std::string::npos) return true;
    return false;
}

TEST(ServiceConfig, TheBuiltInFileHasEveryValueWellFormedAndDistinct) {
    test::LogCapture log(LogLevel::Warning);
    const ServiceConfig config = ParseServiceConfig(BuiltInServiceConfigText());
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    std::set<std::string> ids;
    // Each field pairs a name with a pointer to the member that holds its identifier, so a newly
    // listed identifier is checked here without changing the test.
    for (const GPGSIds::Field& f : GPGSIds::Fields()) {
        const std::string& id = config.ids.*f.member;
        EXPECT_EQ(id.size(), 18u) << f.name;
        ids.insert(id);
    }
    // The set drops duplicates, so two names sharing one identifier would leave it smaller than
    // kCount.
    EXPECT_EQ(ids.size(), GPGSIds::kCount);
    EXPECT_FALSE(config.adUnit.empty());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(config.storePage.rfind("https://", 0), 0u) << config.storePage;
    // No outside service of this build has a page of its own: the game's own page answers all.
    for (const std::string* page :
         {&config.adPrivacyPage, &config.analyticsPolicyPage, &config.privacyPolicyPage})
        EXPECT_EQ(*page, "");
    EXPECT_EQ(Ids().leaderboard_high_score, config.ids.leaderboard_high_score);
}

// A good file with one value changed (or a key added); what that value reads as and which word
// the log line names.
struct BadValue {
    const char* what;
    std::string json;
    std::string logNames;
    // Checks the parsed result, returning true when the bad value was replaced and, in some cases,
    // when its neighbours were kept.
    std::function<bool(const ServiceConfig&)> safe;
};

// The arguments are raw JSON, quotes included, so a case can pass a bare 17 as the identifier. An
// empty idOfScore leaves that key out altogether, and extra has to bring its own leading comma.
std::string Good(const std::string& idOfScore = "\"abcdefghij01234567\"",
                 const std::string& adUnit = "\"ca-app-pub-123/456\"",
                 const std::string& extra = "") {
    std::string ids;
    int n = 0;
    for (const GPGSIds::Field& f : GPGSIds::Fields()) {
        // Fourteen fixed characters and a four-digit number make the 18 an identifier needs: the
        // first field ends in 1000, the second in 1001. The counter also advances for the field
        // replaced below, so the others keep their numbers.
        std::string value = "\"abcdefghij0123" + std::to_string(1000 + n++) + "\"";
        if (f.name == "leaderboard_high_score") value = idOfScore;
        if (value.empty()) continue;
        // The comma goes before each entry but the first one written, so a skipped field leaves no
        // stray comma.
        ids += (ids.empty() ? "" : ",") + std::string("\"") + std::string(f.name) + "\":" + value;
    }
    return "{\"gameServices\":{" + ids + "},\"adUnit\":" + adUnit +
           ",\"storePage\":\"https://example.org/s\",\"adPrivacyPage\":\"https://example.org/a\","
           "\"analyticsPolicyPage\":\"https://example.org/b\","
           "\"privacyPolicyPage\":\"https://example.org/c\"" +
           extra + "}";
}

TEST(ServiceConfig, BadValuesAreLoggedByNameAndReplacedBySafeDefaults) {
    // An identifier that is missing or refused falls back to its own field name.
    const auto scoreIsItsName = [](const ServiceConfig& c) {
        return c.ids.leaderboard_high_score == "leaderboard_high_score";
    };
    const std::vector<BadValue> cases = {
        {"missing identifier", Good(""), "leaderboard_high_score", scoreIsItsName},
        {"short identifier", Good("\"abc\""), "leaderboard_high_score", scoreIsItsName},
        {"identifier with a quote", Good("\"abcdefghij0123456'\""), "leaderboard_high_score",
         scoreIsItsName},
        {"identifier not a text", Good("17"), "leaderboard_high_score", scoreIsItsName},
        // The later of two names on one identifier loses it.
        {"repeated identifier", Good("\"abcdefghij01231001\""), "leaderboard_level",
         [](const ServiceConfig& c) {
             // The repeated value is the one Good() gives the second field, ending in 1001. The
             // case therefore relies on the order of Fields(): leaderboard_high_score comes first
             // and keeps it, and leaderboard_level comes second and loses it.
             return c.ids.leaderboard_high_score == "abcdefghij01231001" &&
                    c.ids.leaderboard_level == "leaderboard_level";
         }},
        {"ad unit without a slash", Good("\"abcdefghij01234567\"", "\"ca-app-pub-123\""), "adUnit",
         [](const ServiceConfig& c) { return c.adUnit.empty(); }},
        {"ad unit with letters", Good("\"abcdefghij01234567\"", "\"ca-app-pub-12x/4\""), "adUnit",
         [](const ServiceConfig& c) { return c.adUnit.empty(); }},
        {"page that is no address", "{\"privacyPolicyPage\":\"javascript:alert(1)\"}",
         "privacyPolicyPage", [](const ServiceConfig& c) { return c.privacyPolicyPage.empty(); }},
        {"unknown key", Good("\"abcdefghij01234567\"", "\"ca-app-pub-1/2\"", ",\"adUnti\":1"),
         "adUnti", [](const ServiceConfig& c) { return c.adUnit == "ca-app-pub-1/2"; }},
        {"not JSON", "{\"adUnit\": ", "not a JSON object",
         [](const ServiceConfig& c) {
             // Text that cannot be parsed gives a full set of defaults: an empty ad unit, and
             // identifiers equal to their names.
             return c.adUnit.empty() && c.ids.achievement_sphere == "achievement_sphere";
         }},
        {"an array", "[1, 2]", "not a JSON object",
         [](const ServiceConfig& c) { return c.storePage.empty(); }},
        {"no identifiers at all", "{}", "gameServices",
         [](const ServiceConfig& c) { return c.ids.achievement_gamer == "achievement_gamer"; }},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a warning from an earlier one cannot satisfy this one.
        test::LogCapture log(LogLevel::Warning);
        const ServiceConfig config = ParseServiceConfig(c.json);
        // Looks through all the lines, since one text can cause several warnings: the page case
        // has no gameServices either. Only the first line is printed on failure, guarded for the
        // case that nothing was logged.
        EXPECT_TRUE(Mentions(log.lines, c.logNames)) << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_TRUE(c.safe(config));
    }
}

}  // namespace
}  // namespace kes
