#pragma once

#include <cstddef>

namespace plunge {

// The memory of routines' coroutine frames, kept for reuse by size class on each thread (a
// World runs on one thread), so a routine started during play allocates nothing once its class
// is warm. Frames larger than the largest class come from the heap as usual.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Keeps at least `count` frames of every class ready on this thread.
    static void Warm(std::size_t count);
};

}  // namespace plunge
