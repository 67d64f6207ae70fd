#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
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

// "file: includes header" for every quoted include of `src` that points up the order.
std::vector<std::string> UpwardIncludes(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)/[^/"]+")");
    std::vector<std::string> found;
    for (const std::string& folder : kOrder) {
        for (const auto& entry : fs::directory_iterator(src / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, include)) continue;
                if (RankOf(match[1]) > RankOf(folder)) {
                    found.push_back(fs::relative(entry.path(), src).string() + ": includes " + match[1].str());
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
