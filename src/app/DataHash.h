#pragma once

#include <cstdint>

namespace plunge {

struct GameAssets;

// A 64-bit FNV-1a hash of what decides a dive in the data the game loaded: the whole stage
// catalogue and settings.json's game tuning, camera and prefab names (not the sounds' names or
// the lobby's link). It hashes a canonical serialisation, field by field in a fixed order, each
// number as its bits in little-endian order, so it is the same on every run and machine. A
// field added to those records is added here too, or a change to it keeps old replays playing.
std::uint64_t DataHash(const GameAssets& assets);

}  // namespace plunge
