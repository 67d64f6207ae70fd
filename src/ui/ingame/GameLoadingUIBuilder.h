#pragma once

#include "ui/ingame/GameLoadingUI.h"

namespace plunge {

class Canvas;

// Builds the loading screen over the whole canvas with its logo (`loading.logo`, starting
// transparent) and GameLoadingUI on it.
class GameLoadingUIBuilder {
public:
    static GameLoadingUI& Build(Canvas& canvas, float loadingTime = GameLoadingUI::kDefaultLoadingTime);
};

}  // namespace plunge
