#pragma once

#include <cstddef>
#include <string_view>

namespace plunge {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The codepoint that starts at `index`, moving `index` past it. A byte that does not begin a
// well-formed sequence (a stray continuation, a cut or overlong sequence, a surrogate, a value
// past U+10FFFF) gives U+FFFD and moves one byte on, so any bytes decode without failing.
char32_t NextCodepoint(std::string_view text, std::size_t& index);

}  // namespace plunge
