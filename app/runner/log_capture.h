#pragma once
// Keeps the first warning or error logged while it lives (for a failure message), and passes
// every line on to where it would have gone.

#include <string>

#include "platform/core/log.h"

namespace gloam::app {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& firstProblem() const { return first_; }

  private:
    LogSink previous_;
    std::string first_;
};

} // namespace gloam::app
