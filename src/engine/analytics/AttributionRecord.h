#pragma once

#include <filesystem>
#include <string>

namespace plunge {

// What attribution keeps in the data directory (attribution.json): the install's id and time
// and the number of opens since.
struct AttributionRecord {
    static constexpr const char* kFileName = "attribution.json";

    std::string installId;
    long long installedAt = 0;  // seconds since 1970
    long long opens = 0;

    enum class Loaded { Missing, Read, Damaged };
    // Damaged: the file is there but holds no record (not JSON, or no install id).
    Loaded Load(const std::filesystem::path& file);
    // Written beside and renamed over; false when the file cannot be written.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace plunge
