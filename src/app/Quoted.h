#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace plunge {

// `text` in double quotes, as messages show a value, a file or a name: got "abc". Control bytes
// show as \xNN and a long text is cut, so a message stays one readable line whatever it quotes.
inline std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 80;
    std::size_t shown = text.size();
    if (shown > kLongest) {
        shown = kLongest;
        // Cut before a character, not inside one.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    }
    std::string quoted;
    quoted.reserve(shown + 5);
    quoted += '"';
    for (const char c : text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    if (shown < text.size()) quoted += "...";
    return quoted;
}

}  // namespace plunge
