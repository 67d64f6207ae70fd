#pragma once

#include <string>

namespace plunge {

class Canvas;
class LobbyUI;

// Builds the lobby under a canvas: the start prompt (`lobby.prompt`, hidden until the lobby is
// ready, blinking while shown), the settings button (`lobby.settings`) and its panel
// (`lobby.settings.panel`: the switches `lobby.sound` and `lobby.haptic`, the stage stepper
// `lobby.prev` and `lobby.next`, `lobby.options` opening the settings panel, the link
// `lobby.link` to `socialUrl` and `lobby.settings.close`), the guide picture (`lobby.guide`) with its blocker, and LobbyUI on the lobby's object (`lobby`).
// Bind the result in the container (as itself and IInitializable).
class LobbyUIBuilder {
public:
    static LobbyUI& Build(Canvas& canvas, const std::string& socialUrl);
};

}  // namespace plunge
