// Captures what the engine logs while alive, so a test can check that bad data
// was reported once (and only once).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace kes::test {

struct LogCapture {
    explicit LogCapture(LogLevel minimum = LogLevel::Debug)
        : previous(SetLogSink([this, minimum](LogLevel level, std::string_view m) {
              if (level >= minimum) lines.emplace_back(m);
          })) {}
    ~LogCapture() { SetLogSink(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
    LogSink previous;
};

}  // namespace kes::test
