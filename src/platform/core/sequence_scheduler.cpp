/*
 * Runs coroutines in reusable slots and resumes each one when what it waits for is due. start()
 * runs the first step at once, and a step that suspends leaves its wait in the promise. On each
 * frame setClock() has to come before resumeDue(), which tests the waits in start order. finish()
 * destroys a coroutine and recycles its slot, changing the generation so that old handles stop
 * matching.
 */
#include "platform/core/sequence_scheduler.h"

#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace gloam {

// Allow for the rounding of summed frame times: a 2 s wait started at 0.1 s is due at 2.1 s.
static constexpr double kTimeTolerance = 1e-6;

struct SequenceScheduler::Record {
    std::coroutine_handle<Sequence::promise_type> coroutine;
    AnyRef owner;
    std::uint32_t generation = 1;
    // Can be false while running is true: the sequence was stopped during its own step and its
    // coroutine is not yet destroyed.
    bool alive = false;
    bool running = false;
    double wakeAt = 0;
    std::uint64_t suspendedFrame = 0;
};

// Returning normally from here lets the coroutine reach its final suspend point, so resume() sees
// it as done and finishes it.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError("a sequence ended with an error: ", e.what());
    } catch (...) {
        logError("a sequence ended with an unknown error");
    }
}

SequenceScheduler::SequenceScheduler() {
    slots_.reserve(64);
    order_.reserve(64);
}

// A coroutine handle does not free its frame by itself, so the remaining ones are destroyed here.
SequenceScheduler::~SequenceScheduler() { stopEverything(); }

SequenceHandle SequenceScheduler::start(Component& owner, Sequence&& sequence) {
    auto coroutine = sequence.release();
    if (!coroutine) return {};
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Record& r = slots_[slot];
    r.coroutine = coroutine;
    r.owner = AnyRef(&owner);
    r.alive = true;
    r.running = false;
    // Copied before the first step, which may move slots_ or end the sequence; in the latter case
    // the caller gets a handle that is already stale.
    const SequenceHandle handle{slot, r.generation};
    order_.push_back(handle);
    resume(slot);
    return handle;
}

void SequenceScheduler::resume(std::uint32_t slot) {
    {
        Record& r = slots_[slot];
        const auto& subject = r.coroutine.promise().subject;
        // A member sequence whose component is gone must not run again.
        if (!r.owner || subject.expired()) r.alive = false;
        if (!r.alive) {
            finish(slot);
            return;
        }
        r.running = true;
    }
    auto coroutine = slots_[slot].coroutine;
    coroutine.resume(); // may start, stop or finish other sequences: slots_ may move
    Record& r = slots_[slot];
    r.running = false;
    if (!r.alive || coroutine.done()) {
        finish(slot);
        return;
    }
    const SequenceWait& w = coroutine.promise().wait;
    r.suspendedFrame = frame_;
    // Wake times count from the clock of the current frame: at now_ 10.0, wait(1.5f) is due at
    // 11.5.
    if (w.kind == SequenceWait::Kind::Seconds) r.wakeAt = now_ + w.seconds;
    else if (w.kind == SequenceWait::Kind::RealSeconds) r.wakeAt = realNow_ + w.seconds;
}

void SequenceScheduler::finish(std::uint32_t slot) {
    Record& r = slots_[slot];
    r.alive = false;
    if (r.running || !r.coroutine) return; // ends when its current step returns
    // The slot is emptied and freed before the coroutine is destroyed, since destructors of its
    // locals may call back into the scheduler. A second finish() then finds no coroutine and
    // returns, so the slot is not listed as free twice.
    auto coroutine = r.coroutine;
    r.coroutine = {};
    r.owner = nullptr;
    // After 4294967295 the count goes to 1, because generation 0 marks an empty handle.
    if (++r.generation == 0) r.generation = 1;
    free_.push_back(slot);
    coroutine.destroy();
}

void SequenceScheduler::stop(SequenceHandle handle) {
    if (!isRunning(handle)) return;
    finish(handle.slot);
}

void SequenceScheduler::stopAll(const Component& owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        const Record& r = slots_[i];
        if (r.alive && r.owner.get() == &owner) finish(i);
    }
}

void SequenceScheduler::stopEverything() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].alive || slots_[i].coroutine) {
            slots_[i].running = false;
            finish(i);
        }
    order_.clear();
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    return handle && handle.slot < slots_.size() && slots_[handle.slot].generation == handle.generation &&
           slots_[handle.slot].alive;
}

std::size_t SequenceScheduler::runningCount() const {
    std::size_t n = 0;
    for (const Record& r : slots_) n += r.alive ? 1 : 0;
    return n;
}

// A sequence suspended in frame 7 is first tested in frame 8, even when it waits for zero seconds.
bool SequenceScheduler::due(const Record& r) const {
    if (frame_ <= r.suspendedFrame) return false; // never twice in the frame it suspended
    const SequenceWait& w = r.coroutine.promise().wait;
    switch (w.kind) {
    case SequenceWait::Kind::NextFrame: return true;
    case SequenceWait::Kind::Seconds: return now_ + kTimeTolerance >= r.wakeAt;
    case SequenceWait::Kind::RealSeconds: return realNow_ + kTimeTolerance >= r.wakeAt;
    // An empty or stale handle counts as ended, so waiting on one does not block.
    case SequenceWait::Kind::Sequence: return !isRunning(w.other);
    case SequenceWait::Kind::Until: return !w.until || w.until();
    }
    return true;
}

void SequenceScheduler::setClock(double now, double realNow, std::uint64_t frame) {
    now_ = now;
    realNow_ = realNow;
    frame_ = frame;
}

void SequenceScheduler::resumeDue() {
    // Sequences started during this pass wait for the next one.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const SequenceHandle h = order_[i];
        if (!isRunning(h)) continue;
        const Record& r = slots_[h.slot];
        if (r.running || !due(r)) continue;
        resume(h.slot);
    }
    // Drops ended handles and keeps start order: [A, B, C] with B ended becomes [A, C]. If B's
    // slot was reused, its old handle still goes, because the generation differs.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (isRunning(order_[i])) order_[kept++] = order_[i];
    order_.resize(kept);
}

} // namespace gloam
