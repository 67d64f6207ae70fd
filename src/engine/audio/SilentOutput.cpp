/*
 * Turns elapsed game time into frames and skips the mixer over them.
 */
#include "engine/audio/SilentOutput.h"

namespace plunge {

void SilentOutput::Advance(double seconds) { _mixer.Skip(_clock.Advance(seconds)); }

}  // namespace plunge
