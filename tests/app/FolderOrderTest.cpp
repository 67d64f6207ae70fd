#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plunge {
namespace {

namespace fs = std::filesystem;

// The game folders from the bottom up: each may include only itself and those before it.
const std::vector<std::string> kOrder = {
    "core", "services", "diver", "stages", "camera", "ui/ingame", "ui/screens", "input", "app"};

long RankOf(const std::string& folder) {
    const auto it = std::find(kOrder.begin(), kOrder.end(), folder);
    return it == kOrder.end() ? -1 : static_cast<long>(std::distance(kOrder.begin(), it));
}

// The folder of a quoted include on `line` ("diver" for #include "diver/Player.h"); empty for
// any other line.
std::string IncludedFolder(const std::string& line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') return {};
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) return {};
    const std::size_t open = line.find_first_not_of(" \t", word + 7);
    if (open == std::string::npos || line[open] != '"') return {};
    const std::size_t close = line.find('"', open + 1);
    const std::size_t slash = line.rfind('/', close);
    if (close == std::string::npos || slash == std::string::npos || slash <= open) return {};
    return line.substr(open + 1, slash - open - 1);
}

// "file: includes header" for every quoted include of `src` that points up the order.
std::vector<std::string> UpwardIncludes(const fs::path& src) {
    std::vector<std::string> found;
    for (const std::string& folder : kOrder) {
        for (const auto& entry : fs::directory_iterator(src / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const std::string included = IncludedFolder(line);
                if (RankOf(included) > RankOf(folder)) {
                    found.push_back(fs::relative(entry.path(), src).string() + ": includes " + included);
                }
            }
        }
    }
    return found;
}

TEST(FolderOrder, NoGameFolderIncludesOneAboveIt) {
    const fs::path src = fs::path(PLUNGE_TEST_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src / "core")) << src;
    EXPECT_EQ(UpwardIncludes(src), std::vector<std::string>{});
}

}  // namespace
}  // namespace plunge
