#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace plunge {

class AudioClip;
class AudioSource;
struct ClipSet;

// Plays the five sound effects, each at its own volume and pitch, as one-shots on one shared
// source. Only the hub calls it; it does not look at the player's switches.
class AudioHandler : public Component {
public:
    // The designer's record: the synthesised clip each effect plays, by name ("crouch", "jump",
    // "flip", "enter", "crash"; see ClipCatalog).
    struct Settings {
        std::string crouch = "crouch";
        std::string flip = "flip";
        std::string enter = "enter";
        std::string crash = "crash";
        std::string jump = "jump";
    };

    // The entry sound's pitch before the entry's quality is added.
    static constexpr float kEnterBasePitch = 2.0f;

    explicit AudioHandler(AudioSource& audioSource) : _audioSource(&audioSource) {}

    // Needs AudioHandler::Settings and the ClipSet the clips come from.
    void Inject(Resolver& resolver) override;

    void PlayCrouch();
    void PlayFlip();
    void PlayCrash();
    // Stops the source first, cutting off the crouch.
    void PlayJump();
    // `pitch` is added to kEnterBasePitch.
    void PlayEnter(float pitch);

private:
    void PlayClip(const AudioClip& clip, float volume, float pitch);

    AudioSource* _audioSource;
    const Settings* _settings = nullptr;
    const AudioClip* _crouch = nullptr;
    const AudioClip* _flip = nullptr;
    const AudioClip* _enter = nullptr;
    const AudioClip* _crash = nullptr;
    const AudioClip* _jump = nullptr;
};

}  // namespace plunge
