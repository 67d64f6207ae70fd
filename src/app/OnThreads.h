#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace plunge {

// Runs `work(i, thread)` for every i below `count` on `threads` threads (thread 0 is the
// caller's), each i once. A throw on a worker would end the process: the first one stops every
// thread taking more and is thrown again here, once they have all stopped.
template <typename Work>
void OnThreads(std::size_t count, int threads, const Work& work) {
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto take = [&](int thread) {
        try {
            for (std::size_t i = next++; i < count; i = next++) work(i, thread);
        } catch (...) {
            next = count;
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads && static_cast<std::size_t>(t) < count; ++t) workers.emplace_back(take, t);
        take(0);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace plunge
