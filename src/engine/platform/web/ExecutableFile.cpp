#include "engine/io/ExecutableFile.h"

#include <emscripten/emscripten.h>
#include <cstdlib>

namespace plunge {
namespace {

// Under node, the script node was given (NODERAWFS: a path of the host); in a page, none.
// clang-format off
EM_JS(char*, MainScript, (), {
    if (typeof process === "undefined" || !process.argv || process.argv.length < 2) return 0;
    return stringToNewUTF8(require("path").resolve(process.argv[1]));
});
// clang-format on

}  // namespace

std::optional<std::filesystem::path> ExecutableFile() {
    char* script = MainScript();
    if (script == nullptr) return std::nullopt;
    std::filesystem::path path(script);
    std::free(script);
    return path;
}

}  // namespace plunge
