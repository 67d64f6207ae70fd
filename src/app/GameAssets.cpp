#include "app/GameAssets.h"

#include "app/Quoted.h"
#include "app/StartError.h"

#include <system_error>

namespace plunge {

namespace {

bool HoldsAssets(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / SettingsFile::kFileName, error) &&
           std::filesystem::is_regular_file(dir / StageCatalogueFile::kFileName, error);
}

}  // namespace

std::filesystem::path GameAssets::Locate(const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (HoldsAssets(dir / "assets")) return dir / "assets";
            if (dir == dir.root_path()) break;
        }
    }
    throw StartError("no assets/ folder found above " + Quoted(exe.string()) + " (give one with --assets DIR)");
}

GameAssets GameAssets::Load(const std::filesystem::path& dir) {
    GameAssets assets{dir, SettingsFile::Load(dir), StageCatalogueFile::Load(dir)};
    if (!assets.settings.Ok()) throw StartError(assets.settings.error);
    if (!assets.stages.Ok()) throw StartError(assets.stages.error);
    return assets;
}

}  // namespace plunge
