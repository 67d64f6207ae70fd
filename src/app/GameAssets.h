#pragma once

#include "app/LookTableFile.h"
#include "app/SettingsFile.h"
#include "stages/ClearingScriptFile.h"
#include "stages/StageCatalogueFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

// The designer's data files, read and checked before anything starts.
struct GameAssets {
    std::filesystem::path dir;
    SettingsFile::Result settings;
    StageCatalogueFile::Result stages;
    LookTableFile::Result looks;
    ClearingScriptFile::Result clears;  // empty without clears.json

    // `given` (--assets) or the nearest `assets/` folder above the running executable; throws
    // StartError when there is none.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& given);
    // Every file of `dir` with every check a run makes, the prefab names of settings.json and a
    // look for every map among them, and a stage for every clearing script; never throws.
    // Without `clearingScripts`, clears.json is not read.
    static GameAssets Read(const std::filesystem::path& dir, bool clearingScripts = true);
    // Read, or a StartError listing every problem, one line each.
    static GameAssets Load(const std::filesystem::path& dir, bool clearingScripts = true);

    // Every problem of the files: settings.json's, stages.json's, looks.json's, then clears.json's.
    std::vector<std::string> Errors() const;
};

}  // namespace plunge
