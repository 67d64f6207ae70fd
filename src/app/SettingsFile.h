#pragma once

#include "camera/MainCam.h"
#include "core/GameSettings.h"
#include "services/AudioHandler.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Reads assets/settings.json: the game's tuning record, the names of the prefabs behind each
// ResourceManager field, the camera's and the audio handler's records, and the lobby's link.
class SettingsFile {
public:
    static constexpr const char* kFileName = "settings.json";

    // Prefab names, one per ResourceManager::Settings field.
    struct ResourceNames {
        std::string divingBoardPrefab;
        std::string playerPrefab;
        std::string successParticlePrefab;
        std::string jumpParticle;
        std::string flipTextPrefab;
        std::string flipImagePrefab;
        std::string gaugeParticle;
        std::string amazingParticle;
    };

    // Where the lobby's link button leads.
    struct LobbyLinks {
        std::string socialUrl;
    };

    struct Result {
        GameSettings::Settings gameSettings;
        ResourceNames resources;
        MainCam::Settings mainCam;
        AudioHandler::Settings audioHandler;
        LobbyLinks lobby;
        std::vector<std::string> errors;  // every problem of the file, one line each; none when usable
        bool Ok() const { return errors.empty(); }
    };

    // Reads `assetsDir`/settings.json, named so in the errors.
    static Result Load(const std::filesystem::path& assetsDir);
    // Checks `text` as the file `fileName`: types, ranges, names and unknown fields.
    static Result Parse(std::string_view text, const std::string& fileName = kFileName);
};

}  // namespace plunge
