#include "app/DefaultSession.h"

namespace plunge {

std::string_view DefaultSession::Script() {
    // Stage 0 belongs to the tutorial, so the session opens stage 1 through the designer control.
    return R"(# The built-in session: stage 1, one clean dive, the result panel, the next lobby.
when game_state Lobby
after 0.1 stage 1
# The flip guide takes every touch for its 4.4 s.
after 5 down 540 1300
after 0.6 up
when player_state Jump
after 0.3 down 540 1300
after 1.0 up
when sub_state InGame_Success
when ui result.next
after 0.5 tap result.next
when game_state Lobby
)";
}

}  // namespace plunge
