#pragma once

#include "app/Script.h"

#include <string>
#include <string_view>

namespace plunge {

// Reads the script language (see plunge --help). Throws StartError naming the line:
// `play.txt:7: unknown action "jump"`.
class ScriptParser {
public:
    static Script Parse(std::string_view text, const std::string& source);
};

}  // namespace plunge
