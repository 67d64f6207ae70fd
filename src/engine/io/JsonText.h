#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace plunge {

// The one way JSON from outside (data files, server answers, caches, records, traces) is parsed:
// nesting is counted before the parser builds anything, because copying, comparing or writing
// a deep tree recurses once per level and a 64 KiB answer can nest 32,000 levels.
class JsonText {
public:
    // Far deeper than any file of the game nests, far shallower than a stack runs out.
    static constexpr int kMaxDepth = 64;

    template <typename Json>
    struct Parsed {
        Json value;
        std::string error;  // "NAME:LINE:COLUMN: what is wrong", empty when parsed
        bool Ok() const { return error.empty(); }
    };

    // The JSON of `text`, named `name` in the error. Never throws.
    static Parsed<nlohmann::json> Parse(std::string_view text, std::string_view name, int maxDepth = kMaxDepth);
    static Parsed<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string_view name,
                                                       int maxDepth = kMaxDepth);
    // Parse, also refusing an object that gives a field twice: in a file people edit, the
    // second would silently win over the first.
    static Parsed<nlohmann::json> ParseUnique(std::string_view text, std::string_view name);

    // `text` as a message may show it: control and non-ASCII bytes as \xNN, cut after `maxChars`
    // characters with "...".
    static std::string Printable(std::string_view text, std::size_t maxChars = 40);
};

}  // namespace plunge
