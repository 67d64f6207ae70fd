/*
 * Checks that work spread over threads runs each index exactly once, passes thread numbers within
 * the requested range, and hands a worker's exception to the caller only after the other threads
 * have stopped.
 */
#include "app/OnThreads.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace plunge {
namespace {

TEST(OnThreads, RunsEachIndexOnceOnTheThreadsItWasGiven) {
    constexpr std::size_t kCount = 500;
    constexpr int kThreads = 4;
    // One counter per index: a skipped index shows as 0 and a repeated one as 2 or more, which a
    // single total could hide.
    std::vector<std::atomic<int>> runs(kCount);
    std::atomic<bool> badThread{false};
    OnThreads(kCount, kThreads, [&](std::size_t i, int thread) {
        ++runs[i];
        if (thread < 0 || thread >= kThreads) badThread = true;
    });
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
    EXPECT_FALSE(badThread);
    int ran = 0;
    OnThreads(3, 8, [&](std::size_t, int) { ++ran; });  // more threads than work
    EXPECT_EQ(ran, 3);
}

// The caller's own thread keeps busy until a worker has thrown, so the throw comes from a worker.
TEST(OnThreads, AThrowOnAWorkerIsThrownAgainOnTheCallerOnceAllHaveStopped) {
    std::atomic<bool> thrown{false};
    std::atomic<int> running{0};
    const auto start = std::chrono::steady_clock::now();
    try {
        // Thread 0 spins inside its index until a worker throws. The 10 s limit, counted from the
        // start, lets a run in which no worker takes an index end in a failure instead of hanging.
        OnThreads(1000, 4, [&](std::size_t, int thread) {
            ++running;
            if (thread != 0) {
                thrown = true;
                // Must come before the throw, or the final check for 0 would fail.
                --running;
                throw std::runtime_error("a trial failed");
            }
            while (!thrown && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) std::this_thread::yield();
            --running;
        });
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "a trial failed");
    }
    EXPECT_TRUE(thrown) << "no worker took any work within 10 s";
    EXPECT_EQ(running.load(), 0) << "every thread had stopped";
}

}  // namespace
}  // namespace plunge
