#pragma once
// The log: levelled lines to stderr (or a sink a test or the runner installs).

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace gloam {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void logLine(LogLevel level, std::string_view message);
// Lines below this level are dropped. Default: Info (GLOAM_LOG=debug lowers it).
void setLogLevel(LogLevel level);
LogLevel logLevel();
// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Builds a string from anything that streams: cat("slot ", 3, " is empty").
template <class... Args> std::string cat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args> void logDebug(const Args&... a) {
    if (logLevel() <= LogLevel::Debug) logLine(LogLevel::Debug, cat(a...));
}
template <class... Args> void logInfo(const Args&... a) {
    if (logLevel() <= LogLevel::Info) logLine(LogLevel::Info, cat(a...));
}
template <class... Args> void logWarn(const Args&... a) { logLine(LogLevel::Warning, cat(a...)); }
template <class... Args> void logError(const Args&... a) { logLine(LogLevel::Error, cat(a...)); }

} // namespace gloam
