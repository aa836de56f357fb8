#pragma once
// Timed sequences: C++20 coroutines stepped by the engine on the main thread.
//
//   Sequence Door::Open() {
//       animator->play("open");
//       co_await wait(1.5f);       // seconds of scaled game time
//       co_await nextFrame();
//       collider->setEnabled(false);
//   }
//   ...
//   startSequence(Open());         // the first step runs here, inside the caller
//
// A sequence belongs to the component that started it (its owner) and, when it is a member
// coroutine, to the component it is a member of (its subject). It ends when it returns, when
// stopped, when its owner's object is deactivated or destroyed, or when its subject is destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/handle.h"

namespace gloam {

class Component;
class SequenceScheduler;

struct SequenceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// What a suspended sequence is waiting for.
struct SequenceWait {
    enum class Kind { NextFrame, Seconds, RealSeconds, Sequence, Until } kind = Kind::NextFrame;
    double seconds = 0;
    SequenceHandle other;
    std::function<bool()> until;
};

class Sequence {
public:
    struct promise_type {
        promise_type() = default;
        // A member coroutine's first parameter is its object: that is the sequence's subject.
        // (g++ 12 deduces Self as a reference here, hence remove_reference_t.)
        template <class Self, class... Args> promise_type(Self& self, Args&&...) {
            using Object = std::remove_reference_t<Self>;
            if constexpr (std::is_convertible_v<Object*, const Component*>) subject = AnyRef(&self);
        }

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        AnyRef subject;
        SequenceWait wait;
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume on the first frame at or after this many seconds of scaled game time have passed.
inline detail::WaitAwaiter wait(float seconds) {
    return {SequenceWait{SequenceWait::Kind::Seconds, static_cast<double>(seconds), {}, {}}};
}
// Resume after this many seconds of unscaled time (runs while the game is paused).
inline detail::WaitAwaiter waitRealtime(float seconds) {
    return {SequenceWait{SequenceWait::Kind::RealSeconds, static_cast<double>(seconds), {}, {}}};
}
// Resume on the next frame.
inline detail::WaitAwaiter nextFrame() { return {SequenceWait{}}; }
// Resume once another sequence has ended.
inline detail::WaitAwaiter waitFor(SequenceHandle other) {
    return {SequenceWait{SequenceWait::Kind::Sequence, 0, other, {}}};
}
// Resume on the first frame on which the condition holds (tested once a frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {SequenceWait{SequenceWait::Kind::Until, 0, {}, std::move(condition)}};
}

} // namespace gloam
