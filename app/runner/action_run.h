#pragma once
// An action of a scenario while it runs: a coroutine that the runner resumes between frames.
// `co_await oneFrame();` lets one frame pass; returning ends the action. An action that fails
// says why through RunContext::fail and returns (`co_return context.fail(...);`).

#include <coroutine>
#include <exception>
#include <utility>

namespace gloam::app {

class ActionRun {
  public:
    struct promise_type {
        std::exception_ptr error;
        ActionRun get_return_object() {
            return ActionRun(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    ActionRun(ActionRun&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ActionRun& operator=(ActionRun&&) = delete;
    ~ActionRun() {
        if (handle_) handle_.destroy();
    }

    // Runs the action up to its next frame. False once it has returned (an exception it threw
    // is rethrown here).
    bool resume() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
        return !handle_.done();
    }

  private:
    explicit ActionRun(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// Awaited by an action to let one frame pass.
inline std::suspend_always oneFrame() {
    return {};
}

} // namespace gloam::app
