#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/WrittenPreferenceStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

// Each write is called back once it has returned, with the value already readable; reads call
// nothing.
TEST(WrittenPreferenceStoreTest, EachWriteIsCalledBackOnceItIsInTheStore) {
    MemoryPreferenceStore memory;
    std::vector<std::string> seen;  // what the store held at each call
    WrittenPreferenceStore store(memory, [&] {
        seen.push_back(memory.HasKey("currentStage") ? std::to_string(memory.GetInt("currentStage")) : "none");
    });
    store.SetInt("currentStage", 3);
    EXPECT_EQ(store.GetInt("currentStage"), 3);
    EXPECT_EQ(store.Entries().size(), 1u);
    store.SetInt("currentStage", 4);
    store.DeleteKey("currentStage");
    store.SetInt("currentStage", 5);
    store.DeleteAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "4", "none", "5", "none"}));
}

TEST(WrittenPreferenceStoreTest, WithoutACallItIsTheStoreItself) {
    MemoryPreferenceStore memory;
    WrittenPreferenceStore store(memory, {});
    store.SetBool("disabledSound", true);
    EXPECT_TRUE(memory.GetBool("disabledSound"));
}

}  // namespace
}  // namespace plunge
