#pragma once

#include "app/GameScene.h"

#include <memory>
#include <string_view>
#include <vector>

namespace plunge {

class AudioSource;
class World;
struct GameAssets;

// Builds the one scene of the game from the data files: prefabs, stages, camera, every screen,
// the service hub with its ad wrapper and players, and the touch input; then binds the scene's
// installers and objects in the container. The caller binds the outside services first
// (store, analytics, attribution, URL opener, haptics, ad SDK, deployment settings, clips),
// creates the UiSystem before this, and boots the world after.
class GameSceneBuilder {
public:
    struct Options {
        // Off for tests that open the lobby themselves.
        bool loadingScreen = true;
        // Off for the solver, which plays the first stage as any other.
        bool tutorial = true;
    };

    // The names of the prefabs Build makes, which settings.json's resources may give.
    static std::vector<std::string_view> PrefabNames();
    // Throws StartError when settings.json names a prefab that is not built (GameAssets has
    // refused such a file before anything is written).
    static std::unique_ptr<GameScene> Build(World& world, const GameAssets& assets, AudioSource& source,
                                            Options options);
};

}  // namespace plunge
