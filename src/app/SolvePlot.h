#pragma once

#include "app/SolveReport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace plunge {

// `plunge solve --plot FILE.svg`: the designer's difficulty curve drawn as SVG text. Two panels
// share the stage index: the crouch and dive windows in frames above (a window at the search
// limit drawn hollow, as the lower bound it is), a person's clear rate with its 95 % interval
// below; map boundaries are dashed lines, challenge stages shaded columns.
class SolvePlot {
public:
    static std::string Svg(const std::vector<StageSolution>& stages);
    // Throws StartError naming the file when it cannot be written.
    static void Write(const std::vector<StageSolution>& stages, const std::filesystem::path& file);
};

}  // namespace plunge
