#pragma once
// The components the core workloads are made of, shared by `gloam bench` and bench/core.cpp
// so that both measure the very same work.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam::app::bench {

// Workload B's update: adds to a float and compares it.
class Ticker : public Component {
  public:
    void update() override {
        value_ += 0.25f;
        if (value_ > 1000.0f) {
            value_ = 0;
            ++wraps_;
        }
    }
    float value() const { return value_; }

  private:
    float value_ = 0;
    int wraps_ = 0;
};

// A component with no hooks of its own: the baseline the sequence figures are taken above.
class Idle : public Component {};

// Runs looping sequences and counts how often they resume.
class Looper : public Component {
  public:
    std::uint64_t resumes = 0;
    Sequence everyFrame() {
        for (;;) {
            ++resumes;
            co_await nextFrame();
        }
    }
    Sequence everyTenthOfASecond() {
        for (;;) {
            ++resumes;
            co_await wait(0.1f);
        }
    }
};

// Starts, in every update, a sequence that ends within its first step.
class Starter : public Component {
  public:
    std::uint64_t started = 0;
    void update() override { startSequence(once()); }
    Sequence once() {
        ++started;
        co_return;
    }
};

} // namespace gloam::app::bench
