/*
 * Counts colliders in and out, never letting an unmatched exit push the count below zero.
 */
#include "diver/LaunchVolume.h"

namespace plunge {

void LaunchVolume::OnTriggerEnter(Collider&) { ++_inside; }

void LaunchVolume::OnTriggerExit(Collider&) {
    if (_inside > 0) --_inside;
}

}  // namespace plunge
