/*
 * Finds the data folder, reads its files into one GameAssets value and gathers their problems as
 * text. Locate picks a folder, Read loads the files and adds the checks that span two of them, and
 * Load turns any errors into a StartError. The checks append to the error list of the result they
 * concern, and Errors joins those lists. The joining is done only after the checks, so one failed
 * start can report problems from several files together.
 */
#include "app/GameAssets.h"

#include "app/GameSceneBuilder.h"
#include "app/StartError.h"
#include "engine/io/ExecutableFile.h"
#include "engine/text/Quoted.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace plunge {

namespace {

// A folder counts only when it has both the settings and the stage catalogue; the look table and
// clearing scripts are not asked for. The error_code overloads make an unreadable path answer
// false instead of throwing, so the search can go on.
bool HoldsAssets(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / SettingsFile::kFileName, error) &&
           std::filesystem::is_regular_file(dir / StageCatalogueFile::kFileName, error);
}

// Each resource must name a prefab the scene builder makes.
void CheckPrefabNames(SettingsFile::Result& settings, const std::string& fileName) {
    const std::vector<std::string_view> built = GameSceneBuilder::PrefabNames();
    std::string known;
    // The separator is left out while the list is empty, giving "DivingBoard, Player, FlipImage"
    // and so on for the message below.
    for (std::string_view name : built) known += (known.empty() ? "" : ", ") + std::string(name);
    const SettingsFile::ResourceNames& r = settings.resources;
    const std::pair<const char*, const std::string*> fields[] = {
        {"divingBoardPrefab", &r.divingBoardPrefab}, {"playerPrefab", &r.playerPrefab},
        {"successParticlePrefab", &r.successParticlePrefab}, {"jumpParticle", &r.jumpParticle},
        {"flipTextPrefab", &r.flipTextPrefab}, {"flipImagePrefab", &r.flipImagePrefab},
        {"gaugeParticle", &r.gaugeParticle}, {"amazingParticle", &r.amazingParticle}};
    for (const auto& [field, name] : fields) {
        // A name that did not read has its own error already.
        if (name->empty() || std::find(built.begin(), built.end(), *name) != built.end()) continue;
        // Added to the settings' own errors, so the name is reported beside the file's other
        // problems and makes Load fail before a scene is built.
        settings.errors.push_back(fileName + ": resources." + field + ": expected the name of a built prefab (one of " + known +
                                  "), got " + Quoted(*name));
    }
}

}  // namespace

// A given folder is returned as it is, without HoldsAssets, so an explicit choice never falls back
// to another folder.
std::filesystem::path GameAssets::Locate(const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    const std::optional<std::filesystem::path> exe = ExecutableFile();
    if (!exe) throw StartError("no assets/ folder found (give one with --assets DIR)");
    // Nearest first: for /opt/game/bin/plunge this tries /opt/game/bin/assets, /opt/game/assets,
    // /opt/assets, then /assets.
    for (std::filesystem::path dir = exe->parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (HoldsAssets(dir / "assets")) return dir / "assets";
        // The root is its own parent, so without this stop the loop would never end on an absolute
        // path.
        if (dir == dir.root_path()) break;
    }
    throw StartError("no assets/ folder found above " + Quoted(exe->string()) + " (give one with --assets DIR)");
}

GameAssets GameAssets::Read(const std::filesystem::path& dir, bool clearingScripts) {
    GameAssets assets{dir, SettingsFile::Load(dir), StageCatalogueFile::Load(dir), LookTableFile::Load(dir),
                      clearingScripts ? ClearingScriptFile::Load(dir) : ClearingScriptFile::Result{}};
    CheckPrefabNames(assets.settings, (dir / SettingsFile::kFileName).string());
    // A look file with its own errors would only repeat them here.
    if (assets.looks.Ok()) {
        LookTableFile::RequireMaps(assets.looks, static_cast<int>(assets.stages.data.maps.size()),
                                   (dir / LookTableFile::kFileName).string(), (dir / StageCatalogueFile::kFileName).string());
    }
    // Both files must have read well: scripts checked against a broken catalogue would be blamed
    // for stages that merely failed to load.
    if (assets.clears.Ok() && assets.stages.Ok()) {
        ClearingScriptFile::RequireStages(assets.clears, assets.stages.data, (dir / ClearingScriptFile::kFileName).string(),
                                          (dir / StageCatalogueFile::kFileName).string());
    }
    return assets;
}

GameAssets GameAssets::Load(const std::filesystem::path& dir, bool clearingScripts) {
    GameAssets assets = Read(dir, clearingScripts);
    const std::vector<std::string> errors = assets.Errors();
    if (!errors.empty()) throw StartError(errors);
    return assets;
}

std::vector<std::string> GameAssets::Errors() const {
    std::vector<std::string> errors = settings.errors;
    errors.insert(errors.end(), stages.errors.begin(), stages.errors.end());
    errors.insert(errors.end(), looks.errors.begin(), looks.errors.end());
    errors.insert(errors.end(), clears.errors.begin(), clears.errors.end());
    return errors;
}

}  // namespace plunge
