/*
 * Recycles coroutine frames through per-thread free lists, one list per size class. Allocate takes
 * a block from the calling thread's list and turns to the heap when that list is empty; Free puts
 * the block on the list of the thread that frees it. Both work out the class from the size alone,
 * so a frame must be freed with the size it was allocated with.
 */
#include "engine/routine/RoutineFrames.h"

#include <array>
#include <new>
#include <utility>

namespace plunge {

namespace {

constexpr std::array<std::size_t, 4> kClassSizes{128, 256, 512, 1024};
constexpr std::size_t kNoClass = kClassSizes.size();

// Picks the smallest class that fits: 200 gives index 1 (256 bytes), 1025 gives kNoClass.
std::size_t ClassOf(std::size_t size) {
    for (std::size_t i = 0; i < kClassSizes.size(); ++i) {
        if (size <= kClassSizes[i]) return i;
    }
    return kNoClass;
}

// A free frame holds the link to the next one.
struct FreeFrame {
    FreeFrame* next;
};

// The free frames of one thread, given back to the heap when the thread ends.
struct FreeLists {
    std::array<FreeFrame*, kClassSizes.size()> heads{};
    std::array<std::size_t, kClassSizes.size()> counts{};

    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        for (FreeFrame* frame : heads) {
            while (frame != nullptr) ::operator delete(std::exchange(frame, frame->next));
        }
    }

    void Push(std::size_t cls, void* memory) {
        // The link is written into the freed block itself, so listing it needs no extra memory.
        heads[cls] = ::new (memory) FreeFrame{heads[cls]};
        ++counts[cls];
    }
    void* Pop(std::size_t cls) {
        FreeFrame* frame = heads[cls];
        if (frame == nullptr) return nullptr;
        heads[cls] = frame->next;
        --counts[cls];
        return frame;
    }
};

FreeLists& ThisThread() {
    thread_local FreeLists lists;
    return lists;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls == kNoClass) return ::operator new(size);
    if (void* frame = ThisThread().Pop(cls)) return frame;
    // The full class size, since the block may later serve a larger request of the same class.
    return ::operator new(kClassSizes[cls]);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    if (cls == kNoClass) {
        ::operator delete(frame);
        return;
    }
    ThisThread().Push(cls, frame);
}

void RoutineFrames::Warm(std::size_t count) {
    FreeLists& lists = ThisThread();
    for (std::size_t cls = 0; cls < kClassSizes.size(); ++cls) {
        while (lists.counts[cls] < count) lists.Push(cls, ::operator new(kClassSizes[cls]));
    }
}

}  // namespace plunge
