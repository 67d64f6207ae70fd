#pragma once

#include "core/GameSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace plunge {

// Reads assets/settings.json: the game's tuning record, the names of the prefabs behind each
// ResourceManager field, and the camera's and the audio handler's records, which their own
// classes read from the raw sections.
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

    struct Result {
        GameSettings::Settings gameSettings;
        ResourceNames resources;
        nlohmann::json mainCam = nlohmann::json::object();       // MainCam.Settings
        nlohmann::json audioHandler = nlohmann::json::object();  // AudioHandler.Settings
        std::string error;  // empty when the file is usable
        bool Ok() const { return error.empty(); }
    };

    static Result Load(const std::filesystem::path& assetsDir);
    static Result Parse(std::string_view text);
};

}  // namespace plunge
