/*
 * Each call reads the switch at that moment and either reaches the audio handler or is dropped, so
 * nothing muted is queued for later.
 */
#include "services/SoundGate.h"

#include "services/AudioHandler.h"

namespace plunge {

void SoundGate::PlayCrouch() {
    if (Open()) _audioHandler->PlayCrouch();
}
void SoundGate::PlayJump() {
    if (Open()) _audioHandler->PlayJump();
}
void SoundGate::PlayFlip() {
    if (Open()) _audioHandler->PlayFlip();
}
void SoundGate::PlayEnter(float accuracy) {
    if (Open()) _audioHandler->PlayEnter(accuracy);
}
void SoundGate::PlayCrash() {
    if (Open()) _audioHandler->PlayCrash();
}

}  // namespace plunge
