/*
 * Looks up the five clips once at injection, then plays them through PlayClip on the shared
 * source. Inject must run before the first effect, since the clip pointers are null until then.
 */
#include "services/AudioHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSet.h"
#include "engine/scene/Resolver.h"
#include "services/ClipCatalog.h"

namespace plunge {

namespace {
constexpr float kCrouchVolume = 0.8f;
constexpr float kCrouchPitch = 0.55f;
constexpr float kJumpVolume = 0.6f;
constexpr float kJumpPitch = 1.3f;
constexpr float kFlipVolume = 1.0f;
constexpr float kFlipPitch = 1.0f;
constexpr float kEnterVolume = 0.8f;
constexpr float kCrashVolume = 0.3f;
constexpr float kCrashPitch = 1.0f;
}  // namespace

void AudioHandler::Inject(Resolver& resolver) {
    _settings = &resolver.Resolve<Settings>();
    const ClipSet& clips = resolver.Resolve<ClipSet>();
    // An unknown name in the settings throws here, so a wrong record fails at injection and not at
    // the first play.
    _crouch = &ClipCatalog::Get(clips, "crouch", _settings->crouch);
    _flip = &ClipCatalog::Get(clips, "flip", _settings->flip);
    _enter = &ClipCatalog::Get(clips, "enter", _settings->enter);
    _crash = &ClipCatalog::Get(clips, "crash", _settings->crash);
    _jump = &ClipCatalog::Get(clips, "jump", _settings->jump);
}

void AudioHandler::PlayCrouch() { PlayClip(*_crouch, kCrouchVolume, kCrouchPitch); }

void AudioHandler::PlayFlip() { PlayClip(*_flip, kFlipVolume, kFlipPitch); }

void AudioHandler::PlayCrash() { PlayClip(*_crash, kCrashVolume, kCrashPitch); }

void AudioHandler::PlayJump() {
    _audioSource->Stop();
    PlayClip(*_jump, kJumpVolume, kJumpPitch);
}

// A quality of 0.5 plays at pitch 2.5.
void AudioHandler::PlayEnter(float pitch) { PlayClip(*_enter, kEnterVolume, pitch + kEnterBasePitch); }

void AudioHandler::PlayClip(const AudioClip& clip, float volume, float pitch) {
    // Volume and pitch are set on the source, so each effect first replaces the values left by the
    // one before.
    _audioSource->SetVolume(volume);
    _audioSource->SetPitch(pitch);
    _audioSource->PlayOneShot(clip);
}

}  // namespace plunge
