#include "app/ValidateCommand.h"

#include "app/GameAssets.h"

namespace plunge {

int RunValidateCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                       std::ostream& err) {
    if (args.size() > 1) {
        err << "validate: expected at most one assets directory, got " << args.size() << " arguments\n";
        return 2;
    }
    const std::filesystem::path dir = args.empty() ? assetsDir : std::filesystem::path(args.front());
    // The run's own reading: what validate calls fine, a run plays.
    const GameAssets assets = GameAssets::Read(dir);
    const std::vector<std::string> errors = assets.Errors();
    for (const std::string& error : errors) err << error << '\n';
    if (!errors.empty()) return 1;
    const StageCatalogueFile::Result& stages = assets.stages;
    std::size_t stageCount = 0;
    for (const MapData& map : stages.data.maps) stageCount += map.stages.size();
    out << "assets ok: " << dir.string() << ": " << stages.data.maps.size() << " maps, " << stageCount << " stages\n";
    return 0;
}

}  // namespace plunge
