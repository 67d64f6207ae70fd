/*
 * Turns the JSON text of the looks into a LookTable, gathering problems into one error list
 * instead of stopping at the first bad field. Load fetches the text and hands it to Parse, which
 * reads the looks in list order through ReadLook, and that in turn through ReadEnvironment and
 * ReadMaterial. The table is filled even when errors were found, so a caller has to ask Ok()
 * before using it. RequireMaps is a separate step after parsing, since the number of maps comes
 * from another file.
 */
#include "app/LookTableFile.h"

#include "core/JsonFields.h"
#include "stages/StageCatalogueFile.h"

#include <glm/glm.hpp>

// looks.json, colours as "#rrggbb", distances in metres:
//   maps[]: idx (its place in the list, the map of stages.json it paints),
//     sky {top, bottom}, fog {color, start, end} (distances from the eye), sun {direction
//     [x,y,z] (the way the light travels, pointing down), color}, ambient,
//     materials {scenery, ground, pool, platform, board, skin, hair, swimsuit, and optionally
//       rock, mast, ship (the scenery's paint when absent): {color, shine 0..1}},
//     water {color, deep, foam, ring}.

namespace plunge {

namespace {

using Range = JsonFields::Range;

constexpr Range kDistance{0.0, 100000.0};
constexpr Range kDirection{-1.0, 1.0};
constexpr Range kShine{0.0, 1.0};

Material ReadMaterial(const JsonFields& materials, std::string_view key) {
    const JsonFields node = materials.Object(key);
    // Only colour and shine come from the file; the pattern stays Plain here, and
    // MaterialPicker::Paint sets one for the roles that have it.
    Material material{node.Color("color"), node.Float("shine", kShine)};
    node.RefuseUnknown();
    return material;
}

DrawEnvironment ReadEnvironment(const JsonFields& map) {
    DrawEnvironment environment;
    const JsonFields sky = map.Object("sky");
    environment.skyTop = sky.Color("top");
    environment.skyBottom = sky.Color("bottom");
    sky.RefuseUnknown();

    const JsonFields fog = map.Object("fog");
    // The count before the reads tells whether one of them failed; the comparison of start with
    // end below runs only on values that were read properly, so one bad field does not cause a
    // second, misleading error.
    const std::size_t before = fog.ErrorCount();
    environment.fogColor = fog.Color("color");
    environment.fogStart = fog.Float("start", kDistance);
    environment.fogEnd = fog.Float("end", kDistance);
    fog.RefuseUnknown();
    // Equal distances are refused too: start 50 with end 50 fails, start 50 with end 51 passes.
    if (fog.ErrorCount() == before && !(environment.fogEnd > environment.fogStart)) {
        fog.Fail("end", "a distance beyond start (fog thickens from start to end)");
    }

    const JsonFields sun = map.Object("sun");
    const std::size_t sunBefore = sun.ErrorCount();
    const glm::vec3 direction = sun.Vec3("direction", kDirection);
    environment.sunColor = sun.Color("color");
    sun.RefuseUnknown();
    if (sun.ErrorCount() == sunBefore) {
        // A negative y also rules out the zero vector, which has no direction to normalize. For
        // example (0, -0.5, 0) passes and is stored as (0, -1, 0).
        if (direction.y < 0.0f) {
            environment.sunDirection = glm::normalize(direction);
        } else {
            sun.Fail("direction", "light travelling down (a negative y), the sun above the horizon");
        }
    }
    environment.ambient = map.Color("ambient");
    return environment;
}

MapLook ReadLook(const JsonFields& node, std::size_t place) {
    MapLook look;
    look.idx = node.Int("idx", 0, StageCatalogueFile::kMaxMaps - 1);
    // A wrong idx is noted but the look is still read, so its other problems are listed in the
    // same pass.
    if (look.idx != static_cast<int>(place)) node.Fail("idx", std::to_string(place) + ", the look's place in the list");
    look.environment = ReadEnvironment(node);

    const JsonFields materials = node.Object("materials");
    look.scenery = ReadMaterial(materials, "scenery");
    look.ground = ReadMaterial(materials, "ground");
    look.pool = ReadMaterial(materials, "pool");
    look.platform = ReadMaterial(materials, "platform");
    // The three optional paints copy the scenery's colour and shine whole, so the scenery has to
    // be read before them.
    look.rock = materials.Has("rock") ? ReadMaterial(materials, "rock") : look.scenery;
    look.mast = materials.Has("mast") ? ReadMaterial(materials, "mast") : look.scenery;
    look.ship = materials.Has("ship") ? ReadMaterial(materials, "ship") : look.scenery;
    look.board = ReadMaterial(materials, "board");
    look.skin = ReadMaterial(materials, "skin");
    look.hair = ReadMaterial(materials, "hair");
    look.swimsuit = ReadMaterial(materials, "swimsuit");
    materials.RefuseUnknown();

    const JsonFields water = node.Object("water");
    look.water = water.Color("color");
    look.waterDeep = water.Color("deep");
    look.foam = water.Color("foam");
    look.ring = water.Color("ring");
    water.RefuseUnknown();
    node.RefuseUnknown();
    return look;
}

}  // namespace

LookTableFile::Result LookTableFile::Load(const std::filesystem::path& assetsDir) {
    Result result;
    // Without text the result goes back with an empty table and the error list that ReadFile was
    // given to fill.
    const std::optional<std::string> text = JsonFields::ReadFile(assetsDir, kFileName, result.errors);
    return text ? Parse(*text, (assetsDir / kFileName).string()) : result;
}

LookTableFile::Result LookTableFile::Parse(std::string_view text, const std::string& fileName) {
    Result result;
    const std::optional<nlohmann::json> root = JsonFields::ParseText(text, fileName, result.errors);
    if (!root) return result;
    const JsonFields file(fileName, *root, result.errors);
    const JsonFields maps = file.Array("maps", StageCatalogueFile::kMaxMaps);
    // Emptiness is reported only when nothing else has failed yet, so a missing or malformed list
    // is not complained about twice.
    if (maps.Size() == 0 && file.ErrorCount() == 0) file.Fail("maps", "at least one look");
    std::vector<MapLook> looks;
    for (std::size_t i = 0; i < maps.Size(); ++i) looks.push_back(ReadLook(maps.At(i), i));
    file.RefuseUnknown();
    result.table = LookTable(std::move(looks));
    return result;
}

// Parse insists that each idx equals its place, so in a file without errors the looks that lack
// can only be the last ones: 3 looks for 5 maps give one error for map 3 and one for map 4.
void LookTableFile::RequireMaps(Result& result, int mapCount, const std::string& fileName, const std::string& stagesFileName) {
    for (int idx = 0; idx < mapCount; ++idx) {
        if (result.table.Has(idx)) continue;
        const std::string map = std::to_string(idx);
        result.errors.push_back(fileName + ": maps[" + map + "]: expected the look of map " + map + " of " + stagesFileName +
                                ", the list ends before it");
    }
}

}  // namespace plunge
