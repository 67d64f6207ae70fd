/*
 * Parses JSON from text in two passes: a plain scan that refuses deep nesting, then the nlohmann
 * parser, whose exceptions become one-line errors with a name and a place. The public parse
 * functions share ParseAs and differ in the JSON type and in whether a RepeatFinder watches the
 * keys. A failed parse leaves a null value beside its error.
 */
#include "engine/io/JsonText.h"

#include <cstdio>
#include <functional>
#include <set>
#include <vector>

namespace plunge {

namespace {

// "LINE:COLUMN" of the byte at `offset` (0-based), both counted from 1.
std::string Place(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The offset of the first bracket that opens level `maxDepth` + 1, outside strings; npos when
// the text nests no deeper than that.
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string
            // and brackets behind it still count as text.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" returns offset 2, the third bracket. Square and curly
            // brackets share one count.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket with no opener leaves the depth at 0; the parser reports such
            // mismatches later.
            --depth;
        }
    }
    return std::string_view::npos;
}

// The parser's reason without its "last read" part, which quotes the input.
std::string Reason(const nlohmann::json::parse_error& error) {
    std::string what = error.what();
    // The library's message starts with its exception id and position, up to the first ": ". That
    // part is dropped because the caller writes its own place.
    const std::size_t start = what.find(": ");
    what = start == std::string::npos ? "syntax error" : what.substr(start + 2);
    const std::size_t quote = what.find("; last read: '");
    if (quote != std::string::npos) {
        // The search runs from the back because the quoted input may itself contain this text.
        // Starting one past the match drops the closing quote and keeps "; expected ...".
        const std::size_t expected = what.rfind("'; expected ");
        what = what.substr(0, quote) + (expected != std::string::npos && expected > quote ? what.substr(expected + 1) : "");
    }
    return what;
}

// Notes the first field an object gives twice, as the parser meets each key.
class RepeatFinder {
public:
    template <typename Json>
    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // One set of keys per open object, the innermost last. Arrays add none, so
        // {"a":1,"b":{"a":2}} has no repeat while {"a":1,"a":2} has one.
        if (event == Event::object_start) _open.emplace_back();
        if (event == Event::object_end && !_open.empty()) _open.pop_back();
        // After the first repeat, keys are no longer looked at. Returning true tells the parser to
        // keep the value, so watching never changes the result.
        if (event != Event::key || _open.empty() || !_repeated.empty()) return true;
        std::string key = parsed.template get<std::string>();
        if (_open.back().count(key) > 0) {
            _repeated = std::move(key);
        } else {
            _open.back().insert(std::move(key));
        }
        return true;
    }
    const std::string& Repeated() const { return _repeated; }

private:
    std::vector<std::set<std::string>> _open;
    std::string _repeated;
};

template <typename Json>
JsonText::Parsed<Json> ParseAs(std::string_view text, std::string_view name, int maxDepth, RepeatFinder* repeats = nullptr) {
    JsonText::Parsed<Json> parsed;
    if (const std::size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos) {
        parsed.error = std::string(name) + ":" + Place(text, at) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
        return parsed;
    }
    try {
        if (repeats != nullptr) {
            // The parser takes its callback by value; std::ref makes that copy work on the
            // caller's finder, whose result is read after the parse.
            parsed.value = Json::parse(text, std::ref(*repeats));
        } else {
            parsed.value = Json::parse(text);
        }
    } catch (const nlohmann::json::parse_error& error) {
        // `byte` counts from 1 and points at the last byte read.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        parsed.error = std::string(name) + ":" + Place(text, offset) + ": not valid JSON: " + Reason(error);
        parsed.value = Json();
    } catch (const nlohmann::json::out_of_range& error) {
        // A number past a double (1e400): the message quotes it, which finds its place.
        const std::string what = error.what();
        const std::size_t quote = what.find('\'');
        // The number sits between quotes at the end of the message, so the length leaves out both:
        // from the opening quote '1e400' spans 7 characters, less 2 gives the 5 of 1e400.
        const std::string number = quote == std::string::npos ? "" : what.substr(quote + 1, what.size() - quote - 2);
        parsed.error = std::string(name) + ":" + Place(text, number.empty() ? 0 : text.find(number)) +
                       ": not valid JSON: a number too large for a double";
        parsed.value = Json();
    }
    return parsed;
}

}  // namespace

JsonText::Parsed<nlohmann::json> JsonText::Parse(std::string_view text, std::string_view name, int maxDepth) {
    return ParseAs<nlohmann::json>(text, name, maxDepth);
}

JsonText::Parsed<nlohmann::ordered_json> JsonText::ParseOrdered(std::string_view text, std::string_view name, int maxDepth) {
    return ParseAs<nlohmann::ordered_json>(text, name, maxDepth);
}

JsonText::Parsed<nlohmann::json> JsonText::ParseUnique(std::string_view text, std::string_view name) {
    RepeatFinder repeats;
    Parsed<nlohmann::json> parsed = ParseAs<nlohmann::json>(text, name, kMaxDepth, &repeats);
    // A syntax error comes before a repeat, which is reported only for text that parsed.
    if (parsed.Ok() && !repeats.Repeated().empty()) {
        parsed.error = std::string(name) + ": field \"" + Printable(repeats.Repeated()) + "\" is given twice in one object";
        parsed.value = nlohmann::json();
    }
    return parsed;
}

std::string JsonText::Printable(std::string_view text, std::size_t maxChars) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit counts input bytes, so an escape counts as one. At the default, 40 bytes are
        // shown whole and a 41st brings the "...".
        if (i == maxChars) return shown + "...";
        // Where char is signed, a byte such as 0xC3 would be negative and slip past the upper
        // test; unsigned, it prints as \xC3.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

}  // namespace plunge
