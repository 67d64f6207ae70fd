#pragma once

#include "engine/reactive/ReactiveProperty.h"

namespace plunge {

class AudioHandler;

// Plays the game's five sounds unless the player has switched sounds off; a sound already
// playing is not cut off by the switch.
class SoundGate {
public:
    // Both must outlive the gate.
    SoundGate(AudioHandler& audioHandler, const ReactiveProperty<bool>& soundDisabled)
        : _audioHandler(&audioHandler), _soundDisabled(&soundDisabled) {}

    void PlayCrouch();
    void PlayJump();
    void PlayFlip();
    // `accuracy` 0..1 raises the entry sound's pitch.
    void PlayEnter(float accuracy);
    void PlayCrash();

private:
    bool Open() const { return !_soundDisabled->Value(); }

    AudioHandler* _audioHandler;
    const ReactiveProperty<bool>* _soundDisabled;
};

}  // namespace plunge
