#pragma once

#include <cstdint>

namespace plunge {

// A drawn item's key: the address of the component it comes from, the same every frame it lives.
inline std::uint64_t DrawKeyOf(const void* component) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(component));
}

}  // namespace plunge
