#pragma once

#include "stages/StageData.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Reads and checks assets/stages.json. Every problem of the file is listed, one line each,
// naming the file, the stage by its key, the field path and what is expected. Keys must run
// 0, 1, 2, ... in the order of the file: a gap or a repeat leaves stages that are never played.
class StageCatalogueFile {
public:
    static constexpr const char* kFileName = "stages.json";
    // The mission boxes on screen, so the most missions a stage may have.
    static constexpr int kMissionBoxes = 3;
    // Bounds a real catalogue stays far inside; building the scene costs per stage and per box.
    static constexpr int kMaxStages = 500;
    static constexpr int kMaxMaps = 50;
    static constexpr int kMaxBoxesPerList = 32;
    static constexpr int kMaxBoxes = 4096;  // scenery, first-contact and splash boxes of the whole catalogue
    // Accuracy and centre scores run from 0 to 10; at the shipped top spin (settings.json's
    // maxSpin, 20 rad/s) no flight of a stage lasts long enough for more than 10 flips.
    static constexpr int kMaxScore = 10;
    static constexpr int kMaxFlips = 10;

    struct Result {
        StageCatalogueData data;
        std::vector<std::string> errors;  // none when the file is usable
        bool Ok() const { return errors.empty(); }
    };

    // Reads `assetsDir`/stages.json, named so in the errors.
    static Result Load(const std::filesystem::path& assetsDir);
    // Checks `text` as the file `fileName`.
    static Result Parse(std::string_view text, const std::string& fileName = kFileName);
};

}  // namespace plunge
