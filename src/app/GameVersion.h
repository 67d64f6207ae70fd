#pragma once

#include <string_view>

namespace plunge {

// The version this build of the game reports (--version) and stamps on what it records.
std::string_view GameVersion();

}  // namespace plunge
