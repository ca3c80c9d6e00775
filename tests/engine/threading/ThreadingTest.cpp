/*
 * Checks a pool that runs tasks on background threads: Add starts them, Cycle waits for them and
 * passes on their exceptions, and the destructor waits for what is left. Timing is pinned down
 * with atomics and a gate that holds tasks until the test lets them go. The pool is declared after
 * the things its tasks refer to, so it is destroyed, and its tasks finished, before those go away.
 */
#include "engine/threading/Threading.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// A gate the main thread opens once it has checked that tasks are really running in the background.
class Gate {
public:
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        // The predicate covers wake-ups without a cause and a gate that was opened before the wait
        // began.
        changed.wait(lock, [this] { return open; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

TEST(ThreadingTest, CycleWithoutTasksReturnsAtOnce) {
    Threading pool;
    pool.Cycle();
    EXPECT_TRUE(pool.IsEmpty());
}

TEST(ThreadingTest, CycleWaitsForEveryTaskOfBothAddForms) {
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    auto task = [&] {
        {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        // The pause makes it likely that tasks are still running when Cycle is called, so a Cycle
        // that did not wait would be caught.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++finished;
    };
    Threading pool;
    pool.Add(task);
    pool.Add(std::vector<std::function<void()>>{task, task});
    pool.Cycle();
    EXPECT_EQ(finished.load(), 3);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "a task ran on the calling thread";
}

TEST(ThreadingTest, TasksRunConcurrentlyAndAreNeverDeferred) {
    // Both tasks wait for the gate, which is opened only after both have started: a deferred or serial pool
    // would never get there.
    Gate gate;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    auto task = [&] {
        ++started;
        gate.Wait();
        ++finished;
    };
    Threading pool;
    pool.Add(std::vector<std::function<void()>>{task, task});
    while (started.load() < 2) {
        std::this_thread::yield();
    }
    // Both tasks have started and are held at the gate, so neither can have finished yet.
    EXPECT_EQ(finished.load(), 0);
    gate.Open();
    pool.Cycle();
    EXPECT_EQ(finished.load(), 2);
}

TEST(ThreadingTest, ExceptionIsRethrownAndLaterCycleFinishesTheRest) {
    std::atomic<int> finished{0};
    Threading pool;
    pool.Add([&] { ++finished; });
    pool.Add([] { throw std::runtime_error("task failed"); }); // front of the list: most recent
    EXPECT_THROW(pool.Cycle(), std::runtime_error);
    // Cycle stopped at the failed task, so the older one is still listed, even if it has already
    // run. The second Cycle clears it.
    EXPECT_FALSE(pool.IsEmpty());
    EXPECT_NO_THROW(pool.Cycle());
    EXPECT_EQ(finished.load(), 1);
    EXPECT_TRUE(pool.IsEmpty());
}

TEST(ThreadingTest, DestructorBlocksUntilTasksFinish) {
    Gate gate;
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    // Declared outside the block so that it can be joined after the pool is gone.
    std::thread opener;
    {
        Threading pool;
        pool.Add([&] {
            started = true;
            gate.Wait();
            // Leaves time between the opening of the gate and the end of the task, in which a
            // destructor that did not wait would return with the flag still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
        while (!started.load()) {
            std::this_thread::yield();
        }
        // The gate is opened from another thread, because this one goes straight on into the
        // destructor of the pool.
        opener = std::thread([&] { gate.Open(); });
    }
    EXPECT_TRUE(finished.load());
    opener.join();
}

TEST(ThreadingTest, DestructorSwallowsAFailedTask) {
    testing::internal::CaptureStderr();
    {
        Threading pool;
        pool.Add([] { throw std::runtime_error("lost"); });
    }
    // The destructor reports the exception text on stderr; letting it escape from a destructor
    // would end the program.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lost"), std::string::npos);
}

} // namespace
