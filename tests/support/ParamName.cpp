/*
 * Turns numbers and texts into pieces of test names, replacing or dropping the characters that a
 * name cannot hold.
 */
#include "support/ParamName.h"

#include <array>
#include <cctype>
#include <charconv>

namespace plunge::test {

namespace {

std::string NameSafe(const char* begin, const char* end) {
    std::string name;
    for (const char* c = begin; c != end; ++c) {
        // Signs inside an exponent are replaced too: "1e-05" becomes "1eMinus05" and "1e+20"
        // becomes "1e_20".
        if (*c == '-') {
            name += "Minus";
        } else if (*c == '.' || *c == '+') {
            name += '_';
        } else {
            name += *c;
        }
    }
    return name;
}

}  // namespace

std::string ParamName(float value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    // to_chars writes no terminating zero, so the returned pointer is what marks the end of the
    // text.
    return NameSafe(text.data(), result.ptr);
}

std::string ParamName(int value) {
    std::array<char, 16> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return NameSafe(text.data(), result.ptr);
}

std::string ParamName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (const char c : text) {
        // A run of other characters counts as one word break, and a text without letters or digits
        // gives an empty name. The cast matters because isalnum is undefined for negative values.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

}  // namespace plunge::test
