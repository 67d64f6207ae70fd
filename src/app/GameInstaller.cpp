/*
 * Registers the game's plain services with the container, the flow links among them under both of
 * their interfaces.
 */
#include "app/GameInstaller.h"

#include "app/GameFlowLinks.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PlayOptions.h"
#include "core/ResourceManager.h"
#include "engine/di/Container.h"
#include "engine/world/World.h"

namespace plunge {

void GameInstaller::InstallBindings(Container& container, World& world) {
    // The check keeps a World that the caller has already bound from being bound a second time;
    // otherwise the one passed in is used.
    if (container.TryResolve<World>() == nullptr) container.BindInstance<World>(world);
    container.BindInterfacesAndSelfTo<GameManager>();
    container.BindInterfacesAndSelfTo<GameSettings>();
    container.BindInterfacesAndSelfTo<ResourceManager>();
    container.BindInterfacesAndSelfTo<DataManager>();
    container.BindInterfacesAndSelfTo<PlayOptions>();
    container.BindInterfacesAndSelfTo<GameFlowLinks, AttemptScene, GameFeedback>();
}

}  // namespace plunge
