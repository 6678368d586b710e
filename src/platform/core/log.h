// The engine's log: one line per message on standard error, with a sink that
// tests can replace to read what was logged. Bad data is logged here once and
// replaced by a safe value; nothing here throws.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace kes {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every message at or above the current level.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Writes one message to the current sink.
void Log(LogLevel level, std::string_view message);

// Replaces the sink; an empty function restores the standard-error sink. Returns the previous one.
LogSink SetLogSink(LogSink sink);

// Messages below this level are dropped (default Info; KESTRILO_LOG=debug lowers it).
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();

// Builds a message from any streamable parts: LogInfo("store at ", path).
template <class... Parts>
std::string Concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}
template <class... Parts>
void LogDebug(const Parts&... parts) {
    if (GetLogLevel() <= LogLevel::Debug) Log(LogLevel::Debug, Concat(parts...));
}
template <class... Parts>
void LogInfo(const Parts&... parts) {
    Log(LogLevel::Info, Concat(parts...));
}
template <class... Parts>
void LogWarning(const Parts&... parts) {
    Log(LogLevel::Warning, Concat(parts...));
}
template <class... Parts>
void LogError(const Parts&... parts) {
    Log(LogLevel::Error, Concat(parts...));
}

}  // namespace kes

// A programmer error: stops with a message naming the broken expectation, in every build type.
#define KES_ASSERT(cond, msg)                                                     \
    do {                                                                          \
        if (!(cond)) ::kes::detail::AssertFailed(#cond, msg, __FILE__, __LINE__); \
    } while (false)

namespace kes::detail {
[[noreturn]] void AssertFailed(const char* expr, std::string_view msg, const char* file, int line);
}
