/*
 * Filters messages by level and passes the rest to a replaceable sink. The level and the sink live
 * in function-local statics, set up on first use, so logging also works while other globals are
 * still being constructed.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kes {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void StderrSink(LogLevel level, std::string_view message) {
    // The precision bounds the read, because a string_view need not end in NUL.
    std::fprintf(stderr, "kestrilo %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

LogLevel InitialLevel() {
    const char* env = std::getenv("KESTRILO_LOG");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    return LogLevel::Info;
}

LogSink& Sink() {
    static LogSink sink = StderrSink;
    return sink;
}
LogLevel& Level() {
    static LogLevel level = InitialLevel();
    return level;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    // Relies on LogLevel being declared from least to most severe.
    if (level < Level()) return;
    Sink()(level, message);
}

LogSink SetLogSink(LogSink sink) {
    LogSink previous = Sink();
    // An empty std::function would throw when called, so the default takes its place.
    Sink() = sink ? std::move(sink) : LogSink(StderrSink);
    return previous;
}

void SetLogLevel(LogLevel level) {
    Level() = level;
}
LogLevel GetLogLevel() {
    return Level();
}

namespace detail {
void AssertFailed(const char* expr, std::string_view msg, const char* file, int line) {
    // Written straight to standard error, so neither the level nor a replaced sink can hide it.
    std::fprintf(stderr, "kestrilo: assertion failed: %s (%s:%d): %.*s\n", expr, file, line,
                 static_cast<int>(msg.size()), msg.data());
    std::abort();
}
}  // namespace detail

}  // namespace kes
