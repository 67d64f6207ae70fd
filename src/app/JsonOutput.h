#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace plunge {

// JSON as the game writes it out (trace lines, the run summary, every command's --json): compact,
// a number that is a float widened to double in the shortest text that reads back to that
// float, -9.81 rather than -9.8100004196167 (other numbers print as the JSON library prints
// them), and bytes that are not UTF-8 (a damaged store, a key typed in another encoding) as
// U+FFFD instead of an exception.
class JsonOutput {
public:
    using Json = nlohmann::ordered_json;

    static std::string Dump(const Json& json);
    static std::string Number(double value);
};

}  // namespace plunge
