#pragma once

#include <filesystem>

namespace plunge {

// A data directory nobody else uses, for a run the tools play (a solver's trial, a preview),
// removed when it ends.
class TrialDirectory {
public:
    TrialDirectory();
    ~TrialDirectory();
    TrialDirectory(const TrialDirectory&) = delete;
    TrialDirectory& operator=(const TrialDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace plunge
