/*
 * Makes outside text fit for a message by choosing the cut on the raw bytes, then escaping byte by
 * byte, so escapes can make the result longer than the limit.
 */
#include "engine/text/Quoted.h"

#include <cstdio>

namespace plunge {
namespace {

bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default: break;
    }
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
    if (c < 0x20 || c == 0x7F) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
        return;
    }
    out += static_cast<char>(c);
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::size_t shown = text.size();
    if (shown > kQuotedMaxBytes) {
        // text[shown] is the first byte dropped: if a three-byte character starts at 119, byte 120
        // is a continuation and the cut moves to 119.
        shown = kQuotedMaxBytes;
        while (shown > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[shown]))) --shown;
    }
    std::string quoted;
    quoted.reserve(shown + 2);
    quoted += '"';
    for (std::size_t i = 0; i < shown; ++i) AppendEscaped(quoted, static_cast<unsigned char>(text[i]));
    if (shown == text.size()) return quoted + '"';
    return quoted + "...\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace plunge
