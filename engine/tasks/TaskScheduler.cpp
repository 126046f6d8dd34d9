/*
 * Drives coroutine tasks from first run to finish. Start ties a state to the scheduler and resumes
 * it; each wait awaited in the body records its condition on the state and queues a weak
 * reference, and Run later takes that queue and resumes what is ready. The queues never own a
 * task, so Start has to be given a state that its owner keeps alive.
 */
#include "engine/tasks/TaskScheduler.h"

#include <exception>

#include "engine/platform/Log.h"

namespace bw {

Task Task::promise_type::get_return_object() {
    auto s = std::make_shared<TaskState>();
    s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    // The state holds a weak reference to itself because the promise and the awaiter see only a
    // raw pointer, while the queues need a weak_ptr that shares ownership data with the owner's
    // pointer.
    s->self = s;
    state = s.get();
    return Task(std::move(s));
}

void Task::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Line(std::string("Task failed: ") + e.what());
    } catch (...) {
        Log::Line("Task failed");
    }
    // The exception stops here, so one failing task does not unwind through Run and cut short the
    // rest of its batch.
    if (state) state->done = true;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    TaskState* s = h.promise().state;
    s->kind = kind;
    s->predicate = std::move(predicate);
    if (s->scheduler) {
        // The wait counts from the clock at suspension: with now at 2.0 and 0.5 seconds, resumeAt
        // is 2.5. Other kinds pass 0 seconds and never read it.
        s->resumeAt = s->scheduler->now + seconds;
        s->scheduler->Enqueue(s);
    }
}

void TaskScheduler::Start(const std::shared_ptr<TaskState>& state) {
    if (!state || !state->handle) return;
    state->scheduler = this;
    Resume(state);
}

void TaskScheduler::Enqueue(TaskState* state) {
    std::weak_ptr<TaskState> w = state->self;
    if (w.expired()) return;
    switch (state->kind) {
        case WaitKind::EndOfFrame: endOfFrame_.push_back(w); break;
        case WaitKind::FixedStep: fixed_.push_back(w); break;
        default: frame_.push_back(w); break;
    }
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& s) {
    if (s->done || !s->handle || s->handle.done()) return;
    s->kind = WaitKind::None;
    s->handle.resume();
}

void TaskScheduler::Run(WaitKind kind) {
    std::vector<std::weak_ptr<TaskState>>* list = kind == WaitKind::EndOfFrame ? &endOfFrame_
                                                  : kind == WaitKind::FixedStep  ? &fixed_
                                                                                 : &frame_;
    std::vector<std::weak_ptr<TaskState>> batch;
    // Emptying the queue first means a task that waits again while being resumed lands in the new
    // list and runs at the next call, not endlessly in this one.
    batch.swap(*list);
    for (auto& w : batch) {
        auto s = w.lock();  // keeps the frame alive while it runs, even if its owner drops it
        if (!s || s->done) continue;
        bool ready = true;
        // The small tolerance lets a clock built from summed steps, which may stop a hair under
        // 2.5, still count as having reached it.
        if (s->kind == WaitKind::Seconds) ready = now + 1e-9 >= s->resumeAt;
        else if (s->kind == WaitKind::Until) ready = !s->predicate || s->predicate();
        if (!ready) {
            list->push_back(w);
            continue;
        }
        Resume(s);
    }
}

size_t TaskScheduler::pending() const { return frame_.size() + endOfFrame_.size() + fixed_.size(); }

}  // namespace bw
