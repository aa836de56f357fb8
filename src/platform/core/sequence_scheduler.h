#pragma once
// Steps every running sequence: the engine resumes those that are due once a frame, after update.

#include <cstdint>
#include <vector>

#include "platform/core/sequence.h"

namespace gloam {

class Component;

class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Registers the sequence and runs its first step at once.
    SequenceHandle start(Component& owner, Sequence&& sequence);
    void stop(SequenceHandle handle);
    void stopAll(const Component& owner);
    void stopEverything();
    bool isRunning(SequenceHandle handle) const;
    std::size_t runningCount() const;

    // The current frame's clock: scaled game time, unscaled time and the frame number.
    void setClock(double now, double realNow, std::uint64_t frame);
    // Resumes every sequence that is due.
    void resumeDue();

private:
    struct Record;
    void resume(std::uint32_t slot);
    void finish(std::uint32_t slot);
    bool due(const Record& r) const;

    std::vector<Record> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<SequenceHandle> order_; // start order; entries of ended sequences are skipped
    double now_ = 0, realNow_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace gloam
