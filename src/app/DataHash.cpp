/*
 * Folds the loaded stages and settings into one number by feeding them through a single running
 * hash. DataHash walks the maps and their stages, then the settings; the helpers feed the same
 * Fnv1a object, and all its typed methods end in Byte. Each byte is mixed into the result of those
 * before it, so the order of the calls is part of the format: moving, adding or dropping one
 * changes the hash of unchanged data.
 */
#include "app/DataHash.h"

#include "app/GameAssets.h"

#include <bit>
#include <string_view>

namespace plunge {

namespace {

class Fnv1a {
public:
    void Byte(std::uint8_t byte) {
        // Xor before multiply is what sets FNV-1a apart from FNV-1. The product wraps modulo 2^64,
        // as unsigned arithmetic guarantees.
        _hash ^= byte;
        _hash *= 0x100000001B3ull;
    }
    void Integer(std::int64_t value) {
        const auto bits = static_cast<std::uint64_t>(value);
        // Shifting takes the low byte first whatever the machine's own byte order: 258 feeds 2, 1
        // and six zeros. A negative value feeds its two's complement, so -1 is eight bytes of 255.
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // Hashes the bits, not the numeric value, so 0.0 and -0.0 differ although they compare equal.
    void Number(float value) { Integer(std::bit_cast<std::uint32_t>(value)); }
    void Vector(glm::vec3 value) {
        Number(value.x);
        Number(value.y);
        Number(value.z);
    }
    // Length first, so that no two lists of texts hash as one.
    void Text(std::string_view text) {
        Integer(static_cast<std::int64_t>(text.size()));
        for (char c : text) Byte(static_cast<std::uint8_t>(c));
    }
    void Box(const BoxData& box) {
        Vector(box.center);
        Vector(box.size);
    }
    void Boxes(const std::vector<BoxData>& boxes) {
        // The count fixes where the list ends; without it, a box's bytes could pass for those of
        // the fields that follow.
        Integer(static_cast<std::int64_t>(boxes.size()));
        for (const BoxData& box : boxes) Box(box);
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 0xCBF29CE484222325ull;
};

void HashStage(Fnv1a& h, const StageData& stage) {
    h.Integer(stage.key);
    h.Vector(stage.standPoint);
    h.Number(stage.standYaw);
    h.Vector(stage.boardParent);
    h.Integer(stage.challenge ? 1 : 0);
    h.Box(stage.goal.water);
    h.Vector(stage.goal.minRoundPos);
    h.Vector(stage.goal.maxRoundPos);
    h.Boxes(stage.firstContact);
    h.Integer(static_cast<std::int64_t>(stage.scenery.size()));
    for (const SceneryData& scenery : stage.scenery) {
        h.Box(scenery.box);
        // Goes in by its numeric value, so renumbering the enumerators changes the hash of the
        // same stages.
        h.Integer(static_cast<std::int64_t>(scenery.kind));
    }
    h.Boxes(stage.splash);
    h.Integer(static_cast<std::int64_t>(stage.missions.size()));
    for (const MissionData& mission : stage.missions) {
        h.Integer(static_cast<std::int64_t>(mission.type));
        h.Integer(mission.target);
    }
}

void HashSettings(Fnv1a& h, const SettingsFile::Result& settings) {
    const GameSettings::Settings& game = settings.gameSettings;
    h.Number(game.rollingTorque);
    h.Number(game.upForce);
    h.Number(game.jumpForce);
    h.Number(game.angleChecker);
    h.Number(game.maxSpin);
    h.Integer(game.interstitialInterval);
    const MainCam::Settings& cam = settings.mainCam;
    h.Number(cam.shakeForce);
    for (glm::vec3 offset : {cam.lobbyPosOffset, cam.lobbyRotOffset, cam.divePosOffset, cam.diveRotOffset,
                             cam.jumpPosOffset, cam.jumpRotOffset}) {
        h.Vector(offset);
    }
    const SettingsFile::ResourceNames& r = settings.resources;
    // Pointers spare the copies an initializer list of strings would make.
    for (const std::string* name : {&r.divingBoardPrefab, &r.playerPrefab, &r.successParticlePrefab, &r.jumpParticle,
                                    &r.flipTextPrefab, &r.flipImagePrefab, &r.gaugeParticle, &r.amazingParticle}) {
        h.Text(*name);
    }
}

}  // namespace

std::uint64_t DataHash(const GameAssets& assets) {
    Fnv1a h;
    const StageCatalogueData& catalogue = assets.stages.data;
    h.Integer(static_cast<std::int64_t>(catalogue.maps.size()));
    for (const MapData& map : catalogue.maps) {
        h.Integer(map.idx);
        h.Number(map.gravity);
        h.Integer(static_cast<std::int64_t>(map.stages.size()));
        for (const StageData& stage : map.stages) HashStage(h, stage);
    }
    HashSettings(h, assets.settings);
    return h.Value();
}

}  // namespace plunge
