/*
 * Takes the tuning from the container's Settings by pointer, without copying.
 */
#include "core/GameSettings.h"

namespace plunge {

GameSettings::GameSettings(Resolver& resolver) : _settings(&resolver.Resolve<Settings>()) {}

}  // namespace plunge
