#include "stages/StageCatalogueFile.h"

#include "core/DataFileError.h"
#include "core/JsonFields.h"

#include <glm/glm.hpp>
#include <map>

// stages.json, in metres, seconds and degrees (Y up, the diver faces +X at a yaw of 90):
//   maps[]: idx (its place in the list), gravity (m/s², vertical, negative), stages[];
//   stages[]: key (place in the order of play, 0, 1, 2, ... across maps), standPoint [x,y,z]
//     and yaw (where the diver stands and faces), boardParent [x,y,z] (turned by the same yaw;
//     the board sits at (-3, 3, 0) in its frame, (-1.5, 2, 0) on a challenge stage, so that at
//     a yaw of 90 the parent lies at standPoint - (0, 3, 3), or - (0, 2, 1.5)), challenge, goal {center,
//     size, minRoundPos, maxRoundPos} (the middle of the water's surface, the water box hanging
//     below it, and the two ring marks on the surface), firstContact[] and scenery[] ({center,
//     size} boxes), missions[] {type: Flip|Accuracy|Center, target}.
// A flight of 2 to 3 s wants the stand point 6 to 10 m above the water and the goal 5 to 15 m
// ahead.

namespace plunge {

namespace {

BoxData ReadBox(const JsonFields& node) { return {node.Vec3("center"), node.Vec3("size")}; }

std::vector<BoxData> ReadBoxes(const JsonFields& stage, std::string_view key) {
    std::vector<BoxData> boxes;
    const JsonFields list = stage.Array(key);
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonFields box = list.At(i);
        boxes.push_back(ReadBox(box));
        if (glm::any(glm::lessThanEqual(boxes.back().size, glm::vec3(0.0f)))) box.Fail("size", "three positive sizes");
    }
    return boxes;
}

float Ahead(const glm::vec3& from, const glm::vec3& to) { return glm::length(glm::vec2(to.x - from.x, to.z - from.z)); }

GoalData ReadGoal(const JsonFields& stage, const glm::vec3& standPoint) {
    const JsonFields node = stage.Object("goal");
    GoalData goal;
    goal.water = ReadBox(node);
    goal.minRoundPos = node.Vec3("minRoundPos");
    goal.maxRoundPos = node.Vec3("maxRoundPos");
    if (goal.minRoundPos == goal.maxRoundPos) node.Fail("maxRoundPos", "a ring mark apart from minRoundPos, both are at the same place");
    if (goal.water.center.y >= standPoint.y) node.Fail("center", "a goal below the stand point");
    const float centre = Ahead(standPoint, goal.water.center);
    if (!(Ahead(standPoint, goal.minRoundPos) < centre)) node.Fail("minRoundPos", "a mark nearer to the stand point than the goal's centre");
    if (!(Ahead(standPoint, goal.maxRoundPos) > centre)) node.Fail("maxRoundPos", "a mark farther from the stand point than the goal's centre");
    return goal;
}

std::vector<MissionData> ReadMissions(const JsonFields& stage) {
    const JsonFields list = stage.Array("missions");
    if (list.Size() > static_cast<std::size_t>(StageCatalogueFile::kMissionBoxes)) {
        stage.Fail("missions", "at most " + std::to_string(StageCatalogueFile::kMissionBoxes) + " missions, one per mission box, found " +
                                   std::to_string(list.Size()));
    }
    std::vector<MissionData> missions;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonFields node = list.At(i);
        const auto type = MissionTypeFromName(node.String("type"));
        if (!type) node.Fail("type", "one of Flip, Accuracy, Center");
        MissionData mission{*type, node.Int("target")};
        if (mission.target < 0) node.Fail("target", "0 or more");
        missions.push_back(mission);
    }
    return missions;
}

StageData ReadStage(const JsonFields& node) {
    StageData stage;
    stage.key = node.Int("key");
    stage.standPoint = node.Vec3("standPoint");
    stage.standYaw = node.Float("yaw");
    stage.boardParent = node.Vec3("boardParent");
    stage.challenge = node.Bool("challenge");
    stage.goal = ReadGoal(node, stage.standPoint);
    stage.firstContact = ReadBoxes(node, "firstContact");
    stage.scenery = ReadBoxes(node, "scenery");
    stage.missions = ReadMissions(node);
    return stage;
}

MapData ReadMap(const JsonFields& node, std::size_t place) {
    MapData map;
    map.idx = node.Int("idx");
    if (map.idx != static_cast<int>(place)) node.Fail("idx", std::to_string(place) + ", the map's place in the list");
    map.gravity = node.Float("gravity");
    if (!(map.gravity < 0.0f)) node.Fail("gravity", "a negative number (m/s², pulling down)");
    const JsonFields stages = node.Array("stages");
    if (stages.Size() == 0) node.Fail("stages", "at least one stage");
    for (std::size_t i = 0; i < stages.Size(); ++i) map.stages.push_back(ReadStage(stages.At(i)));
    return map;
}

// Keys should run 0, 1, 2, ... in scene order; the catalogue copes with anything else.
std::vector<std::string> KeyWarnings(const StageCatalogueData& data) {
    std::vector<std::string> warnings;
    std::map<int, std::string> seen;
    int expected = 0;
    for (std::size_t m = 0; m < data.maps.size(); ++m) {
        for (std::size_t s = 0; s < data.maps[m].stages.size(); ++s) {
            const int key = data.maps[m].stages[s].key;
            const std::string path = std::string(StageCatalogueFile::kFileName) + ": maps[" + std::to_string(m) + "].stages[" +
                                     std::to_string(s) + "].key";
            if (auto it = seen.find(key); it != seen.end()) {
                warnings.push_back(path + ": key " + std::to_string(key) + " repeats " + it->second + "; only the first is played");
            } else if (key != expected) {
                warnings.push_back(path + ": expected key " + std::to_string(expected) + " in the order of play, found " + std::to_string(key));
            }
            seen.emplace(key, path);
            expected = key + 1;
        }
    }
    return warnings;
}

}  // namespace

StageCatalogueFile::Result StageCatalogueFile::Load(const std::filesystem::path& assetsDir) {
    return JsonFields::LoadFile<Result>(assetsDir, kFileName, [](std::string_view text) { return Parse(text); });
}

StageCatalogueFile::Result StageCatalogueFile::Parse(std::string_view text) {
    Result result;
    try {
        const nlohmann::json root = JsonFields::ParseText(text, kFileName);
        const JsonFields file(kFileName, root);
        const JsonFields maps = file.Array("maps");
        if (maps.Size() == 0) file.Fail("maps", "at least one map");
        for (std::size_t i = 0; i < maps.Size(); ++i) result.data.maps.push_back(ReadMap(maps.At(i), i));
    } catch (const DataFileError& e) {
        result.error = e.what();
        return result;
    }
    result.warnings = KeyWarnings(result.data);
    return result;
}

}  // namespace plunge
