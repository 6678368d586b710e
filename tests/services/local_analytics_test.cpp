// The desktop's analytics file: one JSON line an event, only while collection is on, and a
// reset that deletes the file and reports truthfully, in a later frame.
#include "services/local_analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/scene.h"
#include "platform/store/sqlite_store.h"
#include "runner/runner.h"
#include "services/local_services.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

// Reads the file back as one string a line, without the line ends. A file that cannot be opened
// gives an empty vector, so a missing file shows up as a wrong count.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LocalAnalytics, WritesOneJsonLineAnEventOnlyWhileCollectionIsOn) {
    test::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    // Nothing in this test moves the clock, so the time written with an event can be compared with
    // clock.Now() read afterwards.
    ManualClock clock(DefaultRunnerStart());
    LocalAnalytics analytics(file, &clock);

    analytics.LogEvent("post_score", "score", 3);  // off until switched on
    // A dropped event must not even create the file; counting lines alone would not tell a missing
    // file from an empty one.
    EXPECT_FALSE(std::filesystem::exists(file));
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("post_score", "score", 12);
    analytics.LogEvent("spend_virtual_currency", "virtual_currency_name", -100);
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("post_score", "score", 7);

    const std::vector<std::string> lines = Lines(file);
    // Four events were logged, but only those with 12 and -100 fell between on and off. ASSERT
    // stops here on a wrong count, because lines[0] and lines[1] are read below.
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["time"], FormatDateTime(clock.Now()));
    EXPECT_EQ(first["event"], "post_score");
    // Compares the whole object, so an extra parameter or a 12 written as text would fail.
    EXPECT_EQ(first["parameters"], nlohmann::json({{"score", 12}}));
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "spend_virtual_currency");
    EXPECT_EQ(second["parameters"]["virtual_currency_name"], -100);
}

TEST(LocalAnalytics, AFileThatCannotBeWrittenIsReportedOnceNotOnceAnEvent) {
    test::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    // A folder where the file should be: no line can be appended, even by root.
    std::filesystem::create_directory(file);
    // No clock is needed, as the time in the lines is not looked at here.
    LocalAnalytics analytics(file, nullptr);
    analytics.SetCollectionEnabled(true);
    test::LogCapture log(LogLevel::Warning);
    for (int round = 0; round < 20; ++round) analytics.LogEvent("post_score", "score", round);
    // Twenty failed events leave one warning in total.
    EXPECT_EQ(log.lines.size(), 1u);
    // Once it can be written again, a later failure is news again.
    std::filesystem::remove(file);
    // This write succeeds, which arms the warning again. The single line found next also shows
    // that the twenty failed events were dropped, not kept and written later.
    analytics.LogEvent("post_score", "score", 1);
    EXPECT_EQ(Lines(file).size(), 1u);
    // The file has to go first, since a folder cannot be created where a regular file stands.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    analytics.LogEvent("post_score", "score", 2);
    analytics.LogEvent("post_score", "score", 3);
    // The count runs on from the first failures: one warning from the twenty events, and one more
    // for the two events after the successful write.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(LocalAnalytics, ResetReportsWhetherTheFileIsGoneInALaterCall) {
    enum class Before { File, Nothing, FullFolder };
    const struct {
        const char* name;
        Before before;
        // Serves twice: it is the answer expected from the reset and, negated, whether something
        // is still at the path afterwards.
        bool success;
    } cases[] = {
        {"a file of events is deleted", Before::File, true},
        {"no file: nothing to delete", Before::Nothing, true},
        {"a folder with content in its place cannot be deleted", Before::FullFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "analytics.jsonl";
        LocalAnalytics analytics(file, nullptr);
        if (c.before == Before::File) {
            analytics.SetCollectionEnabled(true);
            analytics.LogEvent("post_score", "score", 1);
            ASSERT_TRUE(std::filesystem::exists(file));
        } else if (c.before == Before::FullFolder) {
            // Makes the folder at the file's path and another inside it. The inner one matters,
            // because std::filesystem::remove deletes an empty folder but fails on one with
            // content.
            std::filesystem::create_directories(file / "inside");
        }
        // Collecting the answers in a vector checks their number as well as their value: a second
        // call would make it longer than the one expected entry.
        std::vector<bool> answers;
        analytics.ResetAnalyticsData([&](bool ok) { answers.push_back(ok); });
        EXPECT_TRUE(answers.empty());  // never inside the request
        // There is no scene to run frames in this test, so the waiting answer is delivered by
        // hand.
        analytics.DeliverPending();
        EXPECT_EQ(answers, std::vector<bool>{c.success});
        EXPECT_EQ(std::filesystem::exists(file), !c.success);
    }
}

TEST(LocalAnalytics, TheLocalServicesKeepTheFileBesideTheSavedGame) {
    test::TempDir dir;
    // Declared before the scene, so it is destroyed after it; the scene only gets a raw pointer to
    // the store.
    auto store = SqliteStore::Open(dir.path() / "kestrilo.db");
    Scene scene;
    scene.GetServices().store = store.get();
    InstallLocalServices(scene);
    const LocalAnalytics* analytics = scene.GetSystem<LocalServices>()->Analytika();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->File(), dir.path() / "analytics.jsonl");
    // Installing the services does not start collecting; that takes a separate
    // SetCollectionEnabled(true).
    EXPECT_FALSE(analytics->CollectionEnabled());
}

}  // namespace
}  // namespace kes
