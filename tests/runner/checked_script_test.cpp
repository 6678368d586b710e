// The executable's script, checked whole before it runs and then read again as it plays: from a
// file, and from standard input through its temporary copy.
#include "runner/checked_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kes {
namespace {

using ::testing::HasSubstr;

// Makes exactly one command per line, so the count of lines is also the count of commands: a set,
// then wait on even lines and tap on odd ones.
std::string LongScript(int lines) {
    std::string text = "set Tu int 1\n";
    for (int i = 2; i <= lines; ++i) text += i % 2 ? "tap\n" : "wait 0.25 # a beat\n";
    return text;
}

// Every command's line number and text, in order.
std::vector<std::string> Lines(CommandSource& commands) {
    std::vector<std::string> lines;
    ScriptCommand cmd;
    std::string error;
    while (commands.Next(cmd, error)) lines.push_back(std::to_string(cmd.line) + " " + cmd.text);
    // The loop ends when Next() returns false; the empty error is what tells a finished script
    // from one that broke off.
    EXPECT_TRUE(error.empty()) << error;
    return lines;
}

// The process id in the name keeps test processes running side by side off each other's file. Two
// of these alive in one process would share a path.
struct ScriptFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kestrilo-checked-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test opens the file.
    explicit ScriptFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    ~ScriptFile() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

TEST(CheckedScript, FileAndStandardInputPlayTheSameCommands) {
    const std::string text = LongScript(20'000);
    std::istringstream reference(text);
    ScriptReader direct(reference);
    const std::vector<std::string> expected = Lines(direct);
    ASSERT_EQ(expected.size(), 20'000u);

    // Must outlive fromFile, which reads the script again as it plays.
    ScriptFile file(text);
    std::string error;
    std::istringstream unused;
    auto fromFile = CheckedScript::Open(file.path.string(), unused, error);
    ASSERT_TRUE(fromFile) << error;
    EXPECT_EQ(Lines(fromFile->Commands()), expected);

    std::istringstream standardInput(text);
    // Without a path the script comes from the stream.
    auto fromInput = CheckedScript::Open(std::nullopt, standardInput, error);
    ASSERT_TRUE(fromInput) << error;
    EXPECT_EQ(Lines(fromInput->Commands()), expected);
}

TEST(CheckedScript, ABadLineFarDownIsNamedBeforeAnythingRuns) {
    const std::string text = LongScript(20'000) + "press Start\n" + LongScript(10);
    const std::string named = "script line 20001 \"press Start\": 'Start' is not of the form";
    std::string error;
    std::istringstream standardInput(text);
    EXPECT_FALSE(CheckedScript::Open(std::nullopt, standardInput, error));
    EXPECT_THAT(error, HasSubstr(named));

    ScriptFile file(text);
    std::istringstream unused;
    EXPECT_FALSE(CheckedScript::Open(file.path.string(), unused, error));
    EXPECT_THAT(error, HasSubstr(named));

    EXPECT_FALSE(CheckedScript::Open(std::string("/nonexistent/play.txt"), unused, error));
    EXPECT_EQ(error, "cannot read the script '/nonexistent/play.txt'");
}

}  // namespace
}  // namespace kes
