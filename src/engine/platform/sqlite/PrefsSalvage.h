#pragma once

#include "engine/prefs/PrefValue.h"

#include <filesystem>
#include <vector>

namespace plunge {

// What can still be read from a damaged store before it is moved aside. SQLite stops a scan at
// the first damaged page, so the table is read forward by rowid up to the damage, backward from
// the end down to it, and by key through its index; a row is kept when its key is text and its
// value reads back as the type it names (an integer, a boolean 0 or 1, a text).
struct PrefsSalvage {
    /// The surviving rows, sorted by key; empty when nothing can be read. Never throws.
    static std::vector<PrefEntry> Read(const std::filesystem::path& file);
};

}  // namespace plunge
