#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

extern const std::string_view PrefsUsage;

/// `plunge prefs ...` on the store in `dataDir`; `args` are the words after `prefs`.
/// Returns the exit status: 0 done, 1 a missing key or a store that cannot be written, 2 wrong usage.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace plunge
