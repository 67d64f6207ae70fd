#include "stages/StageCatalogueFile.h"

#include "core/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <utility>

// stages.json, in metres, seconds and degrees (Y up, the diver faces +X at a yaw of 90):
//   maps[]: idx (its place in the list), gravity (m/s², vertical, negative), stages[];
//   stages[]: key (place in the order of play, 0, 1, 2, ... across maps), standPoint [x,y,z]
//     and yaw (where the diver stands and faces), boardParent [x,y,z] (turned by the same yaw;
//     the board sits at (-3, 3, 0) in its frame, (-1.5, 2, 0) on a challenge stage, so that at
//     a yaw of 90 the parent lies at standPoint - (0, 3, 3), or - (0, 2, 1.5)), challenge, goal {center,
//     size, minRoundPos, maxRoundPos} (the middle of the water's surface, the water box hanging
//     below it, and the two ring marks on the surface), firstContact[] and scenery[] ({center,
//     size} boxes; a scenery box may add kind: Rock|Mast|Ship, how the renderer paints it),
//     splash[] ({center, size}: water outside the goal, laid out as the goal's water),
//     missions[] {type: Flip|Accuracy|Center, target}.
// A flight of 2 to 3 s wants the stand point 6 to 10 m above the water and the goal 5 to 15 m
// ahead.

namespace plunge {

namespace {

using Range = JsonFields::Range;

constexpr Range kPlace{-10000.0, 10000.0};  // m from the origin, any axis
constexpr Range kSize{0.0, 10000.0, true};  // m
constexpr Range kTurn{-360.0, 360.0};       // degrees
constexpr Range kGravity{-100.0, 0.0};      // m/s², and below 0

// The success sink takes the diver this far down a challenge pool (m).
constexpr float kChallengeDepth = 12.0f;
// Boxes that only touch, face to face, do not overlap: to the centimetre the file is written in (m).
constexpr float kTouching = 0.01f;

BoxData ReadBox(const JsonFields& node) {
    BoxData box{node.Vec3("center", kPlace), node.Vec3("size", kSize)};
    node.RefuseUnknown();
    return box;
}

std::vector<BoxData> ReadBoxes(const JsonFields& stage, std::string_view key) {
    std::vector<BoxData> boxes;
    const JsonFields list = stage.Array(key, StageCatalogueFile::kMaxBoxesPerList);
    for (std::size_t i = 0; i < list.Size(); ++i) boxes.push_back(ReadBox(list.At(i)));
    return boxes;
}

SceneryData ReadScenery(const JsonFields& node) {
    SceneryData scenery{{node.Vec3("center", kPlace), node.Vec3("size", kSize)}};
    if (node.Has("kind")) {
        const std::string name = node.Name("kind");
        const auto kind = SceneryKindFromName(name);
        if (!kind && !name.empty()) node.Fail("kind", "one of Rock, Mast, Ship");
        scenery.kind = kind.value_or(SceneryKinds::Plain);
    }
    node.RefuseUnknown();
    return scenery;
}

std::vector<SceneryData> ReadSceneryList(const JsonFields& stage) {
    std::vector<SceneryData> scenery;
    const JsonFields list = stage.Array("scenery", StageCatalogueFile::kMaxBoxesPerList);
    for (std::size_t i = 0; i < list.Size(); ++i) scenery.push_back(ReadScenery(list.At(i)));
    return scenery;
}

struct Extent {
    glm::vec3 min;
    glm::vec3 max;
};

Extent SolidExtent(const BoxData& box) { return {box.center - box.size * 0.5f, box.center + box.size * 0.5f}; }

// Water hangs below the middle of its surface.
Extent WaterExtent(const BoxData& water) {
    const glm::vec3 half(water.size.x * 0.5f, 0.0f, water.size.z * 0.5f);
    return {water.center - half - glm::vec3(0.0f, water.size.y, 0.0f), water.center + half};
}

bool Overlap(const Extent& a, const Extent& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (a.max[axis] - kTouching <= b.min[axis] || b.max[axis] - kTouching <= a.min[axis]) return false;
    }
    return true;
}

// The goal's water must be clear of solids and of other water, and deep enough for the sink.
void CheckGoalWater(const JsonFields& stage, const StageData& data) {
    const Extent goal = WaterExtent(data.goal.water);
    if (data.challenge && data.goal.water.size.y < kChallengeDepth) {
        char depth[32];
        std::snprintf(depth, sizeof depth, "%g", data.goal.water.size.y);
        stage.Fail("goal.size[1]", std::string("a pool at least 12 deep on a challenge stage (the success sink goes down 12), got ") + depth);
    }
    for (std::size_t i = 0; i < data.scenery.size(); ++i) {
        if (Overlap(goal, SolidExtent(data.scenery[i].box))) {
            stage.Fail("scenery[" + std::to_string(i) + "]", "a solid outside the goal's water (it reaches into the pool)");
        }
    }
    for (std::size_t i = 0; i < data.splash.size(); ++i) {
        if (Overlap(goal, WaterExtent(data.splash[i]))) {
            stage.Fail("splash[" + std::to_string(i) + "]", "water beside the goal's, not over it (a splash there would come first)");
        }
    }
}

float Ahead(const glm::vec3& from, const glm::vec3& to) { return glm::length(glm::vec2(to.x - from.x, to.z - from.z)); }

bool OverWater(const BoxData& water, const glm::vec3& mark) {
    return std::abs(mark.x - water.center.x) <= water.size.x * 0.5f && std::abs(mark.z - water.center.z) <= water.size.z * 0.5f;
}

GoalData ReadGoal(const JsonFields& stage, const glm::vec3& standPoint) {
    const JsonFields node = stage.Object("goal");
    const std::size_t before = node.ErrorCount();
    GoalData goal;
    goal.water = {node.Vec3("center", kPlace), node.Vec3("size", kSize)};
    goal.minRoundPos = node.Vec3("minRoundPos", kPlace);
    goal.maxRoundPos = node.Vec3("maxRoundPos", kPlace);
    node.RefuseUnknown();
    if (node.ErrorCount() != before) return goal;
    if (goal.minRoundPos == goal.maxRoundPos) node.Fail("maxRoundPos", "a ring mark apart from minRoundPos, both are at the same place");
    if (goal.water.center.y >= standPoint.y) node.Fail("center", "a goal below the stand point");
    const float centre = Ahead(standPoint, goal.water.center);
    if (!(Ahead(standPoint, goal.minRoundPos) < centre)) node.Fail("minRoundPos", "a mark nearer to the stand point than the goal's centre");
    if (!(Ahead(standPoint, goal.maxRoundPos) > centre)) node.Fail("maxRoundPos", "a mark farther from the stand point than the goal's centre");
    const std::pair<const char*, glm::vec3> marks[] = {{"minRoundPos", goal.minRoundPos}, {"maxRoundPos", goal.maxRoundPos}};
    for (const auto& [field, mark] : marks) {
        if (!OverWater(goal.water, mark)) node.Fail(field, "a ring mark over the goal's water (inside its size about its center)");
    }
    return goal;
}

MissionData ReadMission(const JsonFields& node) {
    MissionData mission;
    const std::string name = node.Name("type");
    const auto type = MissionTypeFromName(name);
    if (!type && !name.empty()) node.Fail("type", "one of Flip, Accuracy, Center");
    mission.type = type.value_or(MissionTypes::Flip);
    mission.target = node.Int("target", 0, mission.type == MissionTypes::Flip ? StageCatalogueFile::kMaxFlips : StageCatalogueFile::kMaxScore);
    node.RefuseUnknown();
    return mission;
}

std::vector<MissionData> ReadMissions(const JsonFields& stage) {
    std::vector<MissionData> missions;
    const JsonFields list = stage.Array("missions", StageCatalogueFile::kMissionBoxes);
    for (std::size_t i = 0; i < list.Size(); ++i) missions.push_back(ReadMission(list.At(i)));
    return missions;
}

// A stage's key where the file gives it, or nothing when the key did not read.
struct KeyAt {
    std::optional<int> key;
    std::string place;
};

StageData ReadStage(const JsonFields& place, std::vector<KeyAt>& keys) {
    StageData stage;
    const std::size_t before = place.ErrorCount();
    stage.key = place.Int("key", 0, StageCatalogueFile::kMaxStages - 1);
    const bool keyRead = place.ErrorCount() == before;
    keys.push_back({keyRead ? std::optional<int>(stage.key) : std::nullopt, place.Path()});
    const JsonFields node = keyRead ? place.Labelled("stage " + std::to_string(stage.key)) : place;
    stage.standPoint = node.Vec3("standPoint", kPlace);
    stage.standYaw = node.Float("yaw", kTurn);
    stage.boardParent = node.Vec3("boardParent", kPlace);
    stage.challenge = node.Bool("challenge");
    stage.goal = ReadGoal(node, stage.standPoint);
    stage.firstContact = ReadBoxes(node, "firstContact");
    stage.scenery = ReadSceneryList(node);
    if (node.Has("splash")) stage.splash = ReadBoxes(node, "splash");
    stage.missions = ReadMissions(node);
    node.RefuseUnknown();
    if (node.ErrorCount() == before) CheckGoalWater(node, stage);
    return stage;
}

MapData ReadMap(const JsonFields& node, std::size_t place, std::vector<KeyAt>& keys) {
    MapData map;
    map.idx = node.Int("idx", 0, StageCatalogueFile::kMaxMaps - 1);
    if (map.idx != static_cast<int>(place)) node.Fail("idx", std::to_string(place) + ", the map's place in the list");
    map.gravity = node.Float("gravity", kGravity);
    if (!(map.gravity < 0.0f)) node.Fail("gravity", "a negative number (m/s², pulling down)");
    const JsonFields stages = node.Array("stages", StageCatalogueFile::kMaxStages);
    if (stages.Size() == 0) node.Fail("stages", "at least one stage");
    for (std::size_t i = 0; i < stages.Size(); ++i) map.stages.push_back(ReadStage(stages.At(i), keys));
    node.RefuseUnknown();
    return map;
}

// The counts of the whole catalogue, and keys that run 0, 1, 2, ... in the order of the file.
void CheckCatalogue(const JsonFields& file, const StageCatalogueData& data, const std::vector<KeyAt>& keys) {
    std::size_t stages = 0;
    std::size_t boxes = 0;
    for (const MapData& map : data.maps) {
        stages += map.stages.size();
        for (const StageData& stage : map.stages) boxes += stage.scenery.size() + stage.firstContact.size() + stage.splash.size();
    }
    if (stages > StageCatalogueFile::kMaxStages) {
        file.Fail("maps", "at most " + std::to_string(StageCatalogueFile::kMaxStages) + " stages in all, found " + std::to_string(stages));
    }
    if (boxes > StageCatalogueFile::kMaxBoxes) {
        file.Fail("maps", "at most " + std::to_string(StageCatalogueFile::kMaxBoxes) +  " scenery, first-contact and splash boxes in all, found " +
                              std::to_string(boxes));
    }
    std::map<int, std::string> seen;
    int expected = 0;
    bool known = true;  // false after a key that did not read
    for (const KeyAt& at : keys) {
        if (!at.key) {
            known = false;
            continue;
        }
        if (auto it = seen.find(*at.key); it != seen.end()) {
            file.Fail(at.place + ".key", "a key of its own, " + std::to_string(*at.key) + " is already the key of " + it->second +
                                             " (only the first would be played)");
        } else if (known && *at.key != expected) {
            file.Fail(at.place + ".key", "key " + std::to_string(expected) + " in the order of play, found " + std::to_string(*at.key) +
                                             " (stages after a gap are never played)");
        }
        seen.emplace(*at.key, at.place);
        expected = *at.key + 1;
        known = true;
    }
}

}  // namespace

StageCatalogueFile::Result StageCatalogueFile::Load(const std::filesystem::path& assetsDir) {
    Result result;
    const std::optional<std::string> text = JsonFields::ReadFile(assetsDir, kFileName, result.errors);
    return text ? Parse(*text, (assetsDir / kFileName).string()) : result;
}

StageCatalogueFile::Result StageCatalogueFile::Parse(std::string_view text, const std::string& fileName) {
    Result result;
    const std::optional<nlohmann::json> root = JsonFields::ParseText(text, fileName, result.errors);
    if (!root) return result;
    const JsonFields file(fileName, *root, result.errors);
    const JsonFields maps = file.Array("maps", kMaxMaps);
    if (maps.Size() == 0 && file.ErrorCount() == 0) file.Fail("maps", "at least one map");
    std::vector<KeyAt> keys;
    for (std::size_t i = 0; i < maps.Size(); ++i) result.data.maps.push_back(ReadMap(maps.At(i), i, keys));
    file.RefuseUnknown();
    CheckCatalogue(file, result.data, keys);
    return result;
}

}  // namespace plunge
