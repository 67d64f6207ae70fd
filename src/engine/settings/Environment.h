#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace plunge {

// Reads one environment variable; nullopt when it is not set. Injected so tests need not touch
// the process environment.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

EnvLookup ProcessEnvironment();
/// A fixed set of variables, for tests and tools.
EnvLookup FixedEnvironment(std::map<std::string, std::string, std::less<>> variables);

}  // namespace plunge
