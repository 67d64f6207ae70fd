#pragma once

#include <string>
#include <string_view>

namespace plunge {

// `text` in double quotes, as messages show a value, a file or a name: got "abc".
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace plunge
