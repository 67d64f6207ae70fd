#pragma once

#include <cstdint>

namespace plunge::bench {

// Heap allocations made by this process so far (every global operator new).
std::uint64_t AllocationCount();
// Those Bullet took from the system heap so far (it allocates through its own hook, not operator
// new): what its arena could not hold, and all it made before the arena went in.
std::uint64_t BulletAllocationCount();
// Those SQLite took from the system heap so far (mallocs and reallocs its arena could not hold).
std::uint64_t SqliteAllocationCount();
// Every allocation above.
inline std::uint64_t AllAllocationCount() { return AllocationCount() + BulletAllocationCount() + SqliteAllocationCount(); }

}  // namespace plunge::bench
