#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plunge {

// Longest piece of outside text a message shows: about a line.
inline constexpr std::size_t kQuotedMaxBytes = 120;

// `text` in double quotes, as messages show a value, a file or a name: got "abc". Safe for any
// input: control bytes, quotes and backslashes are escaped (\n, \t, \", \x01), and past
// kQuotedMaxBytes the text is cut (never inside a UTF-8 character) and its length given:
// "abc..." (60000 bytes).
std::string Quoted(std::string_view text);

}  // namespace plunge
