#pragma once

#include <string_view>

namespace plunge {

// The script played when none is given: from the loading screen, one attempt that clears
// stage 1 and goes on to the next lobby.
class DefaultSession {
public:
    static std::string_view Script();
};

}  // namespace plunge
