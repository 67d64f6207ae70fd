#include "app/ValidateCommand.h"

#include "core/SettingsFile.h"
#include "stages/StageCatalogueFile.h"

namespace plunge {

int RunValidateCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                       std::ostream& err) {
    if (args.size() > 1) {
        err << "validate: expected at most one assets directory, got " << args.size() << " arguments\n";
        return 2;
    }
    const std::filesystem::path dir = args.empty() ? assetsDir : std::filesystem::path(args.front());
    int problems = 0;
    const SettingsFile::Result settings = SettingsFile::Load(dir);
    if (!settings.Ok()) {
        err << settings.error << '\n';
        ++problems;
    }
    // Gaps and repeats in the keys only warn at start; a checked catalogue has none.
    const StageCatalogueFile::Result stages = StageCatalogueFile::Load(dir);
    if (!stages.Ok()) {
        err << stages.error << '\n';
        ++problems;
    }
    for (const std::string& warning : stages.warnings) {
        err << warning << '\n';
        ++problems;
    }
    if (problems > 0) return 1;
    std::size_t stageCount = 0;
    for (const MapData& map : stages.data.maps) stageCount += map.stages.size();
    out << "assets ok: " << dir.string() << ": " << stages.data.maps.size() << " maps, " << stageCount << " stages\n";
    return 0;
}

}  // namespace plunge
