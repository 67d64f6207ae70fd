/*
 * Returns the version text the build supplies through the PLUNGE_VERSION macro.
 */
#include "app/GameVersion.h"

namespace plunge {

std::string_view GameVersion() { return PLUNGE_VERSION; }

}  // namespace plunge
