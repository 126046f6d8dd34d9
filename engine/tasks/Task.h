#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace bw {

class TaskScheduler;

/// What a suspended task waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, FixedStep, Until };

/// The shared state of one running task: its coroutine frame and what it waits for. The owner
/// (a component) holds the only strong reference; the scheduler holds weak ones, so a task dies
/// with its owner even while it is queued.
struct TaskState {
    std::coroutine_handle<> handle;
    TaskScheduler* scheduler = nullptr;
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;  ///< scaled time, for Seconds
    std::function<bool()> predicate;
    bool done = false;
    std::weak_ptr<TaskState> self;  ///< what the scheduler queues

    TaskState() = default;
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    ~TaskState() {
        if (handle) handle.destroy();
    }
};

/// A C++20 coroutine that resumes on later frames. Start it with `Component::StartTask`; it then
/// runs to its first `co_await` at once and is owned by that component.
class Task {
public:
    struct promise_type {
        TaskState* state = nullptr;
        Task get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (state) state->done = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Task() = default;
    explicit Task(std::shared_ptr<TaskState> s) : state_(std::move(s)) {}
    const std::shared_ptr<TaskState>& state() const { return state_; }

private:
    std::shared_ptr<TaskState> state_;
};

namespace detail {
/// Base of the awaiters: records what the task waits for and queues it with its scheduler.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame, after `Update` (before `LateUpdate`).
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Resumes on the first frame at or after `s` seconds of scaled time from now.
inline detail::WaitAwaiter Seconds(double s) { return {WaitKind::Seconds, s, {}}; }
/// Resumes after the next physics step.
inline detail::WaitAwaiter FixedStep() { return {WaitKind::FixedStep, 0, {}}; }
/// Resumes on the first frame (after `Update`) on which `pred` is true; checked once per frame.
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}

}  // namespace bw
