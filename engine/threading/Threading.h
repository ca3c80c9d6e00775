#pragma once
// A small pool of background tasks built on std::async: tasks start at once on their own threads and the
// owner waits for all of them with Cycle. Tasks must not touch engine objects, which are main-thread only.

#include <forward_list>
#include <functional>
#include <future>
#include <vector>

class Threading {
public:
    Threading() = default;
    Threading(const Threading&) = delete;
    Threading& operator=(const Threading&) = delete;
    // Waits for every task still running; a task's exception is reported and dropped here.
    ~Threading();

    // Starts the task on a background thread (never deferred).
    void Add(const std::function<void()>& task);
    // Starts each task in vector order.
    void Add(const std::vector<std::function<void()>>& tasks);

    // Yields once, then waits for the tasks, most recent first. A task's exception is rethrown here after its
    // entry was removed; the tasks behind it stay queued for the next Cycle.
    void Cycle();

    bool IsEmpty() const { return pending.empty(); }

private:
    // Most recent submission first.
    std::forward_list<std::future<void>> pending;
};
