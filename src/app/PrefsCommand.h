#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

namespace plunge {

/// `plunge prefs VERB ...` on the store in `dataDir`. A set of a key the game uses is checked
/// against what the game takes; `stageCount` is asked only for the stage index. Returns the exit
/// status: 0 done, 1 a missing key or a store that cannot be written, 2 a value the game would
/// not take.
int RunPrefsCommand(const PrefsRequest& request, const std::filesystem::path& dataDir,
                    const std::function<int()>& stageCount, std::ostream& out, std::ostream& err);

/// The number of stages in the catalogue of `assetsDir` (as --assets gives it, or found);
/// throws StartError when it cannot be read.
int CatalogueStageCount(const std::optional<std::filesystem::path>& assetsDir);

}  // namespace plunge
