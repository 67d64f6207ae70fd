#pragma once

#include <cstdint>
#include <string_view>

namespace plunge {

// 32-bit FNV-1a of a state name: the hash that AnimatorStateInfo carries.
constexpr std::uint32_t AnimatorNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// What a layer is playing. normalizedTime is seconds played / length: it counts passes, so a
// looping state reads 2.25 a quarter into its third pass, and a non-looping state keeps counting
// past 1 after its end while its pose holds the last frame.
struct AnimatorStateInfo {
    std::string_view name;
    std::uint32_t nameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    bool loop = false;

    bool IsName(std::string_view other) const { return name == other; }
};

}  // namespace plunge
