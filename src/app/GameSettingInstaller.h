#pragma once

#include "app/GameInstaller.h"
#include "camera/MainCam.h"
#include "core/GameSettings.h"
#include "core/ResourceManager.h"
#include "services/AudioHandler.h"

namespace plunge {

class Container;

// The designer's records, each bound as a ready-made instance of its type, in the order
// GameInstaller, AudioHandler, ResourceInstaller, MainCamera, GameSettings.
class GameSettingInstaller {
public:
    plunge::GameInstaller::Settings GameInstaller;
    plunge::AudioHandler::Settings AudioHandler;
    plunge::ResourceManager::Settings ResourceInstaller;
    plunge::MainCam::Settings MainCamera;
    plunge::GameSettings::Settings GameSettings;

    void InstallBindings(Container& container) const;
};

}  // namespace plunge
