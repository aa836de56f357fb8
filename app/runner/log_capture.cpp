/*
 * Puts a sink in front of the one already installed, notes the first serious line that passes
 * through, hands each line on, and reinstates the earlier sink on destruction.
 */
#include "runner/log_capture.h"

#include <cstdio>

namespace gloam::app {

namespace {
const char* levelName(LogLevel level) {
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
} // namespace

LogCapture::LogCapture() {
    previous_ = setLogSink([this](LogLevel level, std::string_view line) {
        // An empty first_ means nothing is kept yet, so later problems don't replace the first.
        if (level >= LogLevel::Warning && first_.empty()) first_ = std::string(line);
        if (previous_)
            previous_(level, line);
        else // as the log writes it without a sink
            std::fprintf(stderr, "gloam: %s: %.*s\n", levelName(level), static_cast<int>(line.size()),
                         line.data());
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, as each reinstates the sink it found.
    setLogSink(std::move(previous_));
}

} // namespace gloam::app
