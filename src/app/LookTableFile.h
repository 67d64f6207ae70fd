#pragma once

#include "app/LookTable.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Reads and checks assets/looks.json: one look per map, in the order of the maps' idx. Every
// problem of the file is listed, one line each, naming the file, the field path and what is
// expected.
class LookTableFile {
public:
    static constexpr const char* kFileName = "looks.json";

    struct Result {
        LookTable table;
        std::vector<std::string> errors;  // none when the file is usable
        bool Ok() const { return errors.empty(); }
    };

    // Reads `assetsDir`/looks.json, named so in the errors.
    static Result Load(const std::filesystem::path& assetsDir);
    // Checks `text` as the file `fileName`.
    static Result Parse(std::string_view text, const std::string& fileName = kFileName);
    // Adds an error to `result` for every map idx below `mapCount` that has no look.
    static void RequireMaps(Result& result, int mapCount, const std::string& fileName, const std::string& stagesFileName);
};

}  // namespace plunge
