#pragma once

namespace plunge {

class Canvas;
class LobbyUI;

// Builds the lobby under a canvas: the start prompt (`lobby.prompt`, hidden until the lobby is
// ready) and LobbyUI on the lobby's object (`lobby`). Bind the result in the container (as
// itself and IInitializable).
class LobbyUIBuilder {
public:
    static LobbyUI& Build(Canvas& canvas);
};

}  // namespace plunge
