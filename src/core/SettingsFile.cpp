/*
 * Turns the settings text into typed records, section by section, in one pass. Load supplies the
 * file's text and passes it to Parse, which can also be called directly with text from elsewhere.
 * A DataFileError raised along the way ends the pass and becomes the result's error text, so
 * callers learn of bad data from Ok() and not from an exception.
 */
#include "core/SettingsFile.h"

#include "core/DataFileError.h"
#include "core/JsonFields.h"


namespace plunge {

// settings.json holds four sections:
//   "gameSettings": rollingTorque (rad/s²), upForce (upward part of the launch direction),
//                   jumpForce (m/s at full power), angleChecker (degrees), interstitialInterval (s);
//   "resources":    a prefab name per ResourceManager::Settings field;
//   "mainCam":      shake strength (m) and the camera offsets (m, degrees) of each framing;
//   "audioHandler": the synthesised clip named for each of the five sounds.

SettingsFile::Result SettingsFile::Load(const std::filesystem::path& assetsDir) {
    return JsonFields::LoadFile<Result>(assetsDir, kFileName, [](std::string_view text) { return Parse(text); });
}

SettingsFile::Result SettingsFile::Parse(std::string_view text) {
    Result result;
    try {
        const nlohmann::json root = JsonFields::ParseText(text, kFileName);
        const JsonFields file(kFileName, root);
        const JsonFields game = file.Object("gameSettings");
        // References like this one write straight into `result`, so whatever was read before a
        // failure is still there afterwards.
        GameSettings::Settings& settings = result.gameSettings;
        settings.rollingTorque = game.Float("rollingTorque");
        settings.upForce = game.Float("upForce");
        settings.jumpForce = game.Float("jumpForce");
        // Zero is refused here but accepted for upForce below, where just negative values fail.
        if (settings.jumpForce <= 0.0f) game.Fail("jumpForce", "a positive launch speed");
        if (settings.upForce < 0.0f) game.Fail("upForce", "0 or more");
        // May be absent, in which case the default from GameSettings stays. The check that follows
        // runs either way, so it covers the default as well.
        if (game.Has("angleChecker")) settings.angleChecker = game.Float("angleChecker");
        if (settings.angleChecker <= 0.0f) game.Fail("angleChecker", "a positive angle");
        // Also optional: a file without it keeps the record's own default.
        if (game.Has("interstitialInterval")) settings.interstitialInterval = game.Int("interstitialInterval");

        const JsonFields resources = file.Object("resources");
        // Just the names are copied here; whether a prefab of that name exists is not checked at
        // this point.
        ResourceNames& names = result.resources;
        names.divingBoardPrefab = resources.String("divingBoardPrefab");
        names.playerPrefab = resources.String("playerPrefab");
        names.successParticlePrefab = resources.String("successParticlePrefab");
        names.jumpParticle = resources.String("jumpParticle");
        names.flipTextPrefab = resources.String("flipTextPrefab");
        names.flipImagePrefab = resources.String("flipImagePrefab");
        names.gaugeParticle = resources.String("gaugeParticle");
        names.amazingParticle = resources.String("amazingParticle");

        const JsonFields cam = file.Object("mainCam");
        MainCam::Settings& camera = result.mainCam;
        camera.shakeForce = cam.Float("shakeForce");
        camera.lobbyPosOffset = cam.Vec3("lobbyPosOffset");
        camera.lobbyRotOffset = cam.Vec3("lobbyRotOffset");
        camera.divePosOffset = cam.Vec3("divePosOffset");
        camera.diveRotOffset = cam.Vec3("diveRotOffset");
        camera.jumpPosOffset = cam.Vec3("jumpPosOffset");
        camera.jumpRotOffset = cam.Vec3("jumpRotOffset");

        const JsonFields audio = file.Object("audioHandler");
        AudioHandler::Settings& clips = result.audioHandler;
        clips.crouch = audio.String("crouch");
        clips.flip = audio.String("flip");
        clips.enter = audio.String("enter");
        clips.crash = audio.String("crash");
        clips.jump = audio.String("jump");
    } catch (const DataFileError& e) {
        // A failure in "audioHandler", the last section, leaves the other three filled in beside
        // the error, so the records must not be used before Ok() is checked. Exceptions of
        // unrelated types are not caught and reach the caller.
        result.error = e.what();
    }
    return result;
}

}  // namespace plunge
