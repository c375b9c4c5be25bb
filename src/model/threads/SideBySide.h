// Work shared out to helper threads: this thread and up to seven others, each taking the next job as it is free.
#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// How many threads a task of `work` units is worth, when a thread pays off from `perThread` units on: one per
// core, at most 8, at least 1.
inline std::size_t SideBySideThreads(std::size_t work, std::size_t perThread)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({cores, std::size_t(8), std::max<std::size_t>(1, work / perThread)});
}

// Runs run(0) on this thread and run(1) .. run(threads - 1) on helper threads, and returns when every one has
// returned. Each run takes its jobs from a queue the caller shares (an atomic next index), so when no more threads
// can be had the runs already going, this one included, do the rest.
template <class Run>
void RunSideBySide(std::size_t threads, const Run& run)
{
    std::vector<std::thread> helpers;
    helpers.reserve(threads > 1 ? threads - 1 : 0);
    try {
        for (std::size_t h = 1; h < threads; ++h)
            helpers.emplace_back([&run, h] { run(h); });
    } catch (const std::system_error&) {
        // No more threads to be had.
    }
    run(0);
    for (std::thread& helper : helpers)
        helper.join();
}
