#include "engine/threading/Threading.h"

#include "common/log/ReportBadData.h"

#include <cstdio>
#include <exception>
#include <thread>

namespace {

void ReportDroppedFailure(const char* what) {
    ReportBadData("Threading", "", std::string("a background task failed: ") + what);
}

} // namespace

Threading::~Threading() {
    // A destructor must not throw, so failures still pending here are reported instead of rethrown.
    while (!pending.empty()) {
        try {
            Cycle();
        } catch (const std::exception& error) {
            ReportDroppedFailure(error.what());
        } catch (...) {
            ReportDroppedFailure("unknown exception");
        }
    }
}

void Threading::Add(const std::function<void()>& task) {
    pending.push_front(std::async(std::launch::async, task));
}

void Threading::Add(const std::vector<std::function<void()>>& tasks) {
    for (const std::function<void()>& task : tasks) {
        Add(task);
    }
}

void Threading::Cycle() {
    std::this_thread::yield();
    while (!pending.empty()) {
        // Taken off the list first, so a rethrown exception leaves no spent future behind.
        std::future<void> front = std::move(pending.front());
        pending.pop_front();
        front.get();
    }
}
