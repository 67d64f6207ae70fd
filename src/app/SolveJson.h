#pragma once

#include "app/SolveReport.h"

#include <optional>
#include <ostream>
#include <vector>

namespace plunge {

// `plunge solve --json`: the solver's findings as one JSON object on one line (its fields are
// listed in the README).
class SolveJson {
public:
    // Prints every stage with its windows and what bounds each edge; `trials` and `seconds` are
    // the whole solve's, `human` the options of the human estimate when one was made. Returns 0
    // when every stage is good, else 1, as the text report does.
    static int Print(const std::vector<StageSolution>& stages, int trials, double seconds,
                     const std::optional<HumanOptions>& human, std::ostream& out);
};

}  // namespace plunge
