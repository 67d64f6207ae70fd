#pragma once

#include <cstdint>

namespace plunge {

// A slot of the tween pool and the generation that was living in it when the id was made.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

}  // namespace plunge
