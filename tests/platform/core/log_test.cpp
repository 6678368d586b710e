/*
 * Checks that a sink gets messages at or above the set level, each joined into one string. The
 * previous sink is restored before lines, which the temporary one refers to, goes away.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kes {
namespace {

TEST(Log, SinkReceivesMessagesAtOrAboveLevel) {
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    LogLevel level = GetLogLevel();
    SetLogLevel(LogLevel::Info);
    LogDebug("hidden");
    LogInfo("store at ", 42);
    LogWarning("bad value");
    SetLogLevel(level);
    SetLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"store at 42", "bad value"}));
}

}  // namespace
}  // namespace kes
