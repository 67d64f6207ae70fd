#include "app/TextFile.h"

#include "app/StartError.h"
#include "engine/io/BoundedFile.h"
#include "engine/text/Quoted.h"

namespace plunge {

std::string TextFile::Read(const std::filesystem::path& path, const std::string& what, std::size_t limit) {
    BoundedFile::Contents contents = BoundedFile::Read(path, limit);
    if (!contents.Ok()) throw StartError(what + ": cannot read " + Quoted(path.string()) + ": " + contents.reason);
    return std::move(contents.text);
}

}  // namespace plunge
