/*
 * Decodes UTF-8 one codepoint at a time; the caller loops while index is below the text's size,
 * since the lead byte is read unchecked.
 */
#include "engine/text/Utf8.h"

namespace plunge {

char32_t NextCodepoint(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    // Moved before the checks, so each failing return leaves it one byte on.
    ++index;
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F, smallest = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F, smallest = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07, smallest = 0x10000;
    else return kReplacementCharacter;
    if (index + static_cast<std::size_t>(length - 1) > text.size()) return kReplacementCharacter;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i - 1)]);
        if ((next & 0xC0) != 0x80) return kReplacementCharacter;
        value = (value << 6) | (next & 0x3F);
    }
    // The smallest value for the length catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacementCharacter;
    index += static_cast<std::size_t>(length - 1);
    return value;
}

}  // namespace plunge
