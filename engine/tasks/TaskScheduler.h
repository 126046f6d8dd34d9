#pragma once
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"

namespace bw {

/// Queues suspended tasks by what they wait for and resumes them at the frame's fixed points.
class TaskScheduler {
public:
    /// The clock Seconds waits on (scaled time; it stands still while the time scale is 0).
    double now = 0;

    /// Runs a new task to its first suspension; the caller keeps the returned state alive.
    void Start(const std::shared_ptr<TaskState>& state);
    void Enqueue(TaskState* state);
    /// Resumes every task waiting for `kind` (NextFrame also serves Seconds and Until).
    void Run(WaitKind kind);
    size_t pending() const;

private:
    void Resume(const std::shared_ptr<TaskState>& s);
    std::vector<std::weak_ptr<TaskState>> frame_, endOfFrame_, fixed_;
};

}  // namespace bw
