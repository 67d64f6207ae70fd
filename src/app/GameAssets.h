#pragma once

#include "core/SettingsFile.h"
#include "stages/StageCatalogueFile.h"

#include <filesystem>
#include <optional>

namespace plunge {

// The designer's two data files, read and checked before anything starts.
struct GameAssets {
    std::filesystem::path dir;
    SettingsFile::Result settings;
    StageCatalogueFile::Result stages;

    // `given` (--assets) or the nearest `assets/` folder above the running executable; throws
    // StartError when there is none.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& given);
    // Throws StartError with the loader's one-line message (file, field path, what is expected).
    static GameAssets Load(const std::filesystem::path& dir);
};

}  // namespace plunge
