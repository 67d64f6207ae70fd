#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>
#include <ostream>

namespace plunge {

// `plunge preview KEY --out FILE.png [--json]`: solves stage KEY as `solve` does, recording the
// clearing attempt's flight path, then draws the stage from the side with that path and the
// ring's marks (PreviewFrame) offscreen at 1080 x 1920 and writes the picture. A stage with no
// clearing attempt is still drawn, without a path, and said so on `err`. Returns 0 when drawn
// with its path, 1 when no clearing path was found, 2 for a key the catalogue lacks, a file that
// cannot be written or data files that cannot be read (checked before anything runs).
int RunPreviewCommand(const PreviewRequest& request, const std::filesystem::path& assetsDir, std::ostream& out,
                      std::ostream& err);

}  // namespace plunge
