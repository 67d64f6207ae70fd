#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSet.h"

namespace plunge {

// Builds the sound effects at start-up instead of loading recordings. Every clip is the same on
// every run (its noise is seeded) and peaks at kPeakLevel, so volumes set by the game compare.
class ClipSynth {
public:
    static constexpr float kPeakLevel = 0.9f;

    // The board creaking as it bends: stick-slip pulses ringing in a wooden body; slow swell.
    static AudioClip Crouch();
    // A springy twang: a tone that leaps up an octave and a half with a wobble, plucked and dying.
    static AudioClip Jump();
    // A short whoosh: noise through a band that sweeps up and down as the body turns.
    static AudioClip Flip();
    // A splash: a burst of bright filtered noise with droplet chirps in its tail.
    static AudioClip Enter();
    // A thud: a low tone falling in pitch under a muffled knock.
    static AudioClip Crash();

    static ClipSet All();
};

}  // namespace plunge
