// A shared event log for engine tests: components append what happened, tests
// compare the whole sequence.
#pragma once

#include <string>
#include <vector>

namespace kes::test {

struct Recorder {
    std::vector<std::string> events;
    void Add(std::string e) { events.push_back(std::move(e)); }
    void Clear() { events.clear(); }
};

}  // namespace kes::test
