/*
 * Reads the assets of one directory, counts their stages and reports the result as text or as one
 * JSON object. Error lines go to `err` in both modes; the mode decides only what lands on `out`.
 * The exit status follows from the error list alone.
 */
#include "app/ValidateCommand.h"

#include "app/GameAssets.h"
#include "app/JsonOutput.h"

#include <nlohmann/json.hpp>

namespace plunge {

namespace {

void PrintJson(const std::filesystem::path& dir, const GameAssets& assets, const std::vector<std::string>& errors,
               std::size_t stageCount, std::ostream& out) {
    nlohmann::ordered_json report{{"dir", dir.string()}, {"ok", errors.empty()}, {"errors", errors}};
    // The counts are added for a clean read only, so whoever parses the report must look at `ok`
    // before expecting them.
    if (errors.empty()) {
        report["maps"] = assets.stages.data.maps.size();
        report["stages"] = stageCount;
        report["clears"] = assets.clears.scripts.All().size();
    }
    // A file name or an error may quote bytes that are not UTF-8: they show as U+FFFD.
    out << JsonOutput::Dump(report) << '\n';
}

}  // namespace

int RunValidateCommand(const ValidateRequest& request, const std::filesystem::path& assetsDir, std::ostream& out,
                       std::ostream& err) {
    const std::filesystem::path dir = request.dir.value_or(assetsDir);
    // The run's own reading: what validate calls fine, a run plays.
    const GameAssets assets = GameAssets::Read(dir);
    const std::vector<std::string> errors = assets.Errors();
    std::size_t stageCount = 0;
    // Stages are summed over the maps: two maps of 3 and 4 stages count as 7.
    for (const MapData& map : assets.stages.data.maps) stageCount += map.stages.size();
    for (const std::string& error : errors) err << error << '\n';
    if (request.json) {
        PrintJson(dir, assets, errors, stageCount, out);
        return errors.empty() ? 0 : 1;
    }
    if (!errors.empty()) return 1;
    out << "assets ok: " << dir.string() << ": " << assets.stages.data.maps.size() << " maps, " << stageCount << " stages, "
        << assets.clears.scripts.All().size() << " clearing scripts\n";
    return 0;
}

}  // namespace plunge
