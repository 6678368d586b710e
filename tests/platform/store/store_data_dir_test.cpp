/*
 * Tests which folder ResolveStorePath picks for kestrilo.db when a command-line value, environment
 * variables or neither are given. The fixture gives each test a temporary root folder, and
 * ScopedEnv sets the variables before the call, because the result depends on process-wide state.
 * The tests compare the returned path and check either that its folder exists or what was logged
 * on the way to it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/data_dir.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// Sets or clears environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv can invalidate the pointer from getenv.
    // The name is kept as a bare pointer, so it must outlive this object, as string literals do.
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Undoing in reverse means a name set twice ends with its oldest value.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first, it->second->c_str(), 1);
            } else {
                unsetenv(it->first);
            }
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class StoreDataDir : public ::testing::Test {
protected:
    StoreDataDir() {
        // mkdtemp replaces the six X characters in place, so the pattern must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "kestrilo-datadir-XXXXXX").string();
        root_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~StoreDataDir() override {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(StoreDataDir, PicksTheFirstGivenPlaceAndCreatesIt) {
    using Opt = std::optional<std::string>;
    const std::string r = root_.string();
    struct Case {
        Opt cli, env, xdg, home;
        fs::path expectedFolder;
    };
    // An empty string counts as not given, and a relative XDG_DATA_HOME is skipped: the fourth
    // case passes both and lands under HOME. Shell characters stay literal parts of the name.
    const Case cases[] = {
        {r + "/cli", r + "/env", r + "/xdg", r + "/home", root_ / "cli"},
        {"", r + "/env", r + "/xdg", r + "/home", root_ / "env"},
        {std::nullopt, std::nullopt, r + "/xdg", r + "/home", root_ / "xdg" / "kestrilo"},
        {std::nullopt, "", "relative/xdg", r + "/home", root_ / "home/.local/share/kestrilo"},
        {std::nullopt, std::nullopt, std::nullopt, r + "/home",
         root_ / "home/.local/share/kestrilo"},
        {r + "/with space/$(touch x);'", std::nullopt, std::nullopt, std::nullopt,
         root_ / "with space/$(touch x);'"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, fs::current_path()},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        env.Set("KESTRILO_DATA_DIR", c.env);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        const fs::path path = ResolveStorePath(c.cli);
        EXPECT_EQ(path, c.expectedFolder / "kestrilo.db");
        EXPECT_TRUE(fs::is_directory(path.parent_path())) << path;
    }
}

TEST_F(StoreDataDir, AFolderThatCannotBeMadeIsLoggedAndTheNextPlaceUsed) {
    // A regular file cannot have children, so creating file/sub must fail.
    std::ofstream(root_ / "file") << "in the way";
    ScopedEnv env;
    env.Set("KESTRILO_DATA_DIR", (root_ / "env").string());
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    const fs::path path = ResolveStorePath((root_ / "file" / "sub").string());
    // The sink refers to the local vector, so it is replaced before that vector is destroyed.
    SetLogSink(previous);
    EXPECT_EQ(path, root_ / "env" / "kestrilo.db");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((root_ / "file" / "sub").string()), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace kes
