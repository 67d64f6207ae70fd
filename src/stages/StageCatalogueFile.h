#pragma once

#include "stages/StageData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Reads and checks assets/stages.json. A broken file gives one error naming the file, the
// field path and what is expected; keys with gaps or repeats, which the catalogue tolerates,
// give warnings.
class StageCatalogueFile {
public:
    static constexpr const char* kFileName = "stages.json";
    // The mission boxes on screen, so the most missions a stage may have.
    static constexpr int kMissionBoxes = 3;

    struct Result {
        StageCatalogueData data;
        std::string error;  // empty when the file is usable
        std::vector<std::string> warnings;
        bool Ok() const { return error.empty(); }
    };

    static Result Load(const std::filesystem::path& assetsDir);
    static Result Parse(std::string_view text);
};

}  // namespace plunge
