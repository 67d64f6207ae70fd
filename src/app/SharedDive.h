#pragma once

#include "app/Replay.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plunge {

struct GameAssets;

// A dive shared as a link (`--dive`, the page's #dive= fragment), read at the start: nothing in
// it is run or taken as a path, only decoded as a replay of this game's version, on the data in
// use, of a stage the catalogue holds.
class SharedDive {
public:
    // Longest message kept from a reason, so a notice stays one line on a phone.
    static constexpr std::size_t kLongestReason = 160;

    // The dive; none, with `message` one line for the player that says why it is not played.
    static std::optional<Replay> Read(std::string_view link, const GameAssets& assets, std::string& message);
    // A reason's first line, cut at kLongestReason: a reason may quote a field, never more.
    static std::string OneLine(std::string_view reason);
};

}  // namespace plunge
