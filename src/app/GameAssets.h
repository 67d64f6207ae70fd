#pragma once

#include "app/SettingsFile.h"
#include "stages/StageCatalogueFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

// The designer's two data files, read and checked before anything starts.
struct GameAssets {
    std::filesystem::path dir;
    SettingsFile::Result settings;
    StageCatalogueFile::Result stages;

    // `given` (--assets) or the nearest `assets/` folder above the running executable; throws
    // StartError when there is none.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& given);
    // Both files of `dir` with every check a run makes, the prefab names of settings.json among
    // them; never throws.
    static GameAssets Read(const std::filesystem::path& dir);
    // Read, or a StartError listing every problem, one line each.
    static GameAssets Load(const std::filesystem::path& dir);

    // Every problem of both files, settings.json's first.
    std::vector<std::string> Errors() const;
};

}  // namespace plunge
