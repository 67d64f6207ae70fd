#include "app/SettingsFile.h"

#include "core/JsonFields.h"
#include "services/ClipCatalog.h"

#include <algorithm>

namespace plunge {

// settings.json holds five sections:
//   "gameSettings": rollingTorque (rad/s²), upForce (upward part of the launch direction),
//                   jumpForce (m/s at full power), angleChecker (degrees), maxSpin (rad/s, the
//                   diver's top spin in the air), interstitialInterval (s);
//   "resources":    a prefab name per ResourceManager::Settings field;
//   "mainCam":      shake strength (m) and the camera offsets (m, degrees) of each framing;
//   "audioHandler": the synthesised clip named for each of the five sounds;
//   "lobby":        socialUrl, the http(s) address the lobby's link button opens.

namespace {

// Bounds a tuning can sensibly take; far outside them the game is not playable.
constexpr JsonFields::Range kTorque{0.0, 1000.0};
constexpr JsonFields::Range kUpForce{0.0, 100.0};
constexpr JsonFields::Range kLaunchSpeed{0.0, 100.0, true};
constexpr JsonFields::Range kAngle{0.0, 180.0, true};
constexpr JsonFields::Range kSpin{0.0, 100.0, true};
constexpr int kMaxIntervalSeconds = 86400;
constexpr JsonFields::Range kShake{0.0, 10.0};
constexpr JsonFields::Range kCameraOffset{-1000.0, 1000.0};
constexpr JsonFields::Range kCameraTurn{-360.0, 360.0};

void ReadGame(const JsonFields& game, GameSettings::Settings& settings) {
    settings.rollingTorque = game.Float("rollingTorque", kTorque);
    settings.upForce = game.Float("upForce", kUpForce);
    settings.jumpForce = game.Float("jumpForce", kLaunchSpeed);
    if (game.Has("angleChecker")) settings.angleChecker = game.Float("angleChecker", kAngle);
    if (game.Has("maxSpin")) settings.maxSpin = game.Float("maxSpin", kSpin);
    if (game.Has("interstitialInterval")) settings.interstitialInterval = game.Int("interstitialInterval", 0, kMaxIntervalSeconds);
    game.RefuseUnknown();
}

void ReadResources(const JsonFields& resources, SettingsFile::ResourceNames& names) {
    names.divingBoardPrefab = resources.Name("divingBoardPrefab");
    names.playerPrefab = resources.Name("playerPrefab");
    names.successParticlePrefab = resources.Name("successParticlePrefab");
    names.jumpParticle = resources.Name("jumpParticle");
    names.flipTextPrefab = resources.Name("flipTextPrefab");
    names.flipImagePrefab = resources.Name("flipImagePrefab");
    names.gaugeParticle = resources.Name("gaugeParticle");
    names.amazingParticle = resources.Name("amazingParticle");
    resources.RefuseUnknown();
}

void ReadCamera(const JsonFields& cam, MainCam::Settings& camera) {
    camera.shakeForce = cam.Float("shakeForce", kShake);
    camera.lobbyPosOffset = cam.Vec3("lobbyPosOffset", kCameraOffset);
    camera.lobbyRotOffset = cam.Vec3("lobbyRotOffset", kCameraTurn);
    camera.divePosOffset = cam.Vec3("divePosOffset", kCameraOffset);
    camera.diveRotOffset = cam.Vec3("diveRotOffset", kCameraTurn);
    camera.jumpPosOffset = cam.Vec3("jumpPosOffset", kCameraOffset);
    camera.jumpRotOffset = cam.Vec3("jumpRotOffset", kCameraTurn);
    cam.RefuseUnknown();
}

std::string Clip(const JsonFields& audio, std::string_view field) {
    std::string name = audio.Name(field);
    if (name.empty()) return name;
    const auto& known = ClipCatalog::kNames;
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        std::string names;
        for (std::string_view clip : known) names += (names.empty() ? "" : ", ") + std::string(clip);
        audio.Fail(field, "one of the synthesised clips " + names + ", got \"" + name + "\"");
    }
    return name;
}

void ReadAudio(const JsonFields& audio, AudioHandler::Settings& clips) {
    clips.crouch = Clip(audio, "crouch");
    clips.flip = Clip(audio, "flip");
    clips.enter = Clip(audio, "enter");
    clips.crash = Clip(audio, "crash");
    clips.jump = Clip(audio, "jump");
    audio.RefuseUnknown();
}

void ReadLobby(const JsonFields& lobby, SettingsFile::LobbyLinks& links) {
    links.socialUrl = lobby.Address("socialUrl");
    lobby.RefuseUnknown();
}

}  // namespace

SettingsFile::Result SettingsFile::Load(const std::filesystem::path& assetsDir) {
    Result result;
    const std::optional<std::string> text = JsonFields::ReadFile(assetsDir, kFileName, result.errors);
    return text ? Parse(*text, (assetsDir / kFileName).string()) : result;
}

SettingsFile::Result SettingsFile::Parse(std::string_view text, const std::string& fileName) {
    Result result;
    const std::optional<nlohmann::json> root = JsonFields::ParseText(text, fileName, result.errors);
    if (!root) return result;
    const JsonFields file(fileName, *root, result.errors);
    ReadGame(file.Object("gameSettings"), result.gameSettings);
    ReadResources(file.Object("resources"), result.resources);
    ReadCamera(file.Object("mainCam"), result.mainCam);
    ReadAudio(file.Object("audioHandler"), result.audioHandler);
    ReadLobby(file.Object("lobby"), result.lobby);
    file.RefuseUnknown();
    return result;
}

}  // namespace plunge
