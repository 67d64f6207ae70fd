/*
 * Hands five settings records to the container, one call each, so that other code can resolve them
 * by type.
 */
#include "app/GameSettingInstaller.h"

#include "engine/di/Container.h"

namespace plunge {

void GameSettingInstaller::InstallBindings(Container& container) const {
    container.BindValue(GameInstaller);
    container.BindValue(AudioHandler);
    container.BindValue(ResourceInstaller);
    container.BindValue(MainCamera);
    container.BindValue(GameSettings);
}

}  // namespace plunge
