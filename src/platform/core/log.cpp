/*
 * Filters log lines by one process-wide level, then hands each to the installed sink or, with
 * none, to stderr. The level comes from the environment at start-up and can be changed later.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gloam {
namespace {

LogLevel initialLevel() {
    const char* env = std::getenv("GLOAM_LOG");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (env && std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    if (env && std::strcmp(env, "error") == 0) return LogLevel::Error;
    // An unset or unrecognised value ends up here too; matching is case-sensitive.
    return LogLevel::Info;
}

LogLevel gLevel = initialLevel();
LogSink gSink;

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void logLine(LogLevel level, std::string_view message) {
    if (level < gLevel) return;
    if (gSink) {
        gSink(level, message);
        return;
    }
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "gloam: %s: %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

void setLogLevel(LogLevel level) { gLevel = level; }
LogLevel logLevel() { return gLevel; }

// The old sink is handed back so that a caller can reinstall it afterwards.
LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}

} // namespace gloam
