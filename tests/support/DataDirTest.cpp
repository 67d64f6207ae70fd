#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// The service tests' own ground rule: every run gets a fresh, empty data directory.
TEST(TestDataDir, IsFreshAndEmpty) {
    test::TempDir dir;
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace plunge
