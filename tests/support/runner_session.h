// One scripted run's services and streams, fresh for every run: the runner as the executable
// drives it, with a memory store.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/store/memory_store.h"
#include "runner/runner.h"
#include "runner/script_device.h"

namespace kes::test {

inline Script Parsed(const std::string& text) {
    std::istringstream in(text);
    std::string error;
    auto script = ParseScript(in, error);
    EXPECT_TRUE(script) << error;
    return script.value_or(Script{});
}

#ifdef KESTRILO_TEST_SCRIPTS
// The text of an end-to-end script of tests/runner/scripts (KESTRILO_TEST_SCRIPTS).
inline std::string ScriptFile(const std::string& name) {
    std::ifstream file(std::string(KESTRILO_TEST_SCRIPTS) + "/" + name);
    EXPECT_TRUE(file.is_open()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
#endif

// One run's services and streams, fresh for every run.
struct Session {
    // internet: whether it counts as reachable (the executable's --internet).
    explicit Session(uint64_t seed = kDefaultRunnerSeed, bool internet = false)
        : random(seed), device(internet) {}

    MemoryStore store;
    ManualClock clock{DefaultRunnerStart()};
    SeededRandom random;
    ScriptDevice device;
    RunnerOptions options;
    std::ostringstream out, err;

    RunResult Play(const std::string& script, const SceneBuilder& build) {
        return RunScript(Parsed(script), build, RunnerServices{&store, &clock, &random, &device},
                         options, out, err);
    }
};

}  // namespace kes::test
