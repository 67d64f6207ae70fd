/*
 * Checks that `validate` and a real headless run give the same verdict on changed data files. Each
 * round takes a shipped JSON file, alters one thing in it, writes a full set of assets around it
 * and starts both as processes through Check. Some changes are named ones, the rest are drawn at
 * random from a fixed seed. No test says which verdict is right for a given change, only that the
 * two agree.
 */
#include "support/PlungeProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace plunge {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const fs::path kShipped = fs::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

// One change to one of the two shipped data files.
struct Mutation {
    std::string file;
    ordered_json::json_pointer at;
    std::string what;
};

// Lists a pointer to each node below the root, a parent before its children. For {"maps": [{"key":
// 1}]} that is /maps, /maps/0 and /maps/0/key. The root itself is left out, because Mutate needs a
// parent to remove or rename a node in.
void Collect(const ordered_json& node, const ordered_json::json_pointer& at, std::vector<ordered_json::json_pointer>& out) {
    if (!at.empty()) out.push_back(at);
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) Collect(value, at / key, out);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) Collect(node[i], at / i, out);
    }
}

// Values that break a field one way or another, or happen to fit it.
const std::vector<ordered_json>& Replacements() {
    // The order matters at the front: Mutate's last case picks from the first three entries and
    // calls them small integers.
    static const std::vector<ordered_json> values = {
        -1, 0, 1, 3, 11, 36, 0.5, -2.5, 1e308, -1e308, 1e-50, 4294967297ULL, 20000, "", "x", "Player", "crash", nullptr, true,
        ordered_json::array(), ordered_json::object(), ordered_json::array({1, 2}), ordered_json::array({1.0, 2.0, 3.0}),
        ordered_json::array({0.0, 100000.0, 0.0})};
    return values;
}

// Applies a random change to `root` and says what it was.
std::string Mutate(ordered_json& root, std::mt19937& random) {
    std::vector<ordered_json::json_pointer> nodes;
    Collect(root, ordered_json::json_pointer(), nodes);
    // The document must have at least one node below its root, or this would take a remainder by
    // zero.
    const ordered_json::json_pointer at = nodes[random() % nodes.size()];
    ordered_json& parent = root[at.parent_pointer()];
    const std::string last = at.back();
    // Five kinds of change are equally likely. Each returns a text with the path, which is what a
    // failure prints to say how to repeat it.
    switch (random() % 5) {
        case 0: {
            const ordered_json& value = Replacements()[random() % Replacements().size()];
            root[at] = value;
            return "set " + at.to_string() + " to " + value.dump();
        }
        case 1:
            if (parent.is_object()) {
                parent.erase(last);
            } else {
                // In an array the last part of the pointer is the index written in digits, so it
                // has to be turned back into a number. As a string it would be taken for an object
                // key.
                parent.erase(static_cast<std::size_t>(std::stoul(last)));
            }
            return "removed " + at.to_string();
        case 2:
            // In an object this makes two faults at once, an unknown key and the loss of a known
            // one. An array has no names, so there the element is repeated at the end instead.
            if (parent.is_object()) {
                parent[last + "x"] = root[at];
                parent.erase(last);
                return "renamed " + at.to_string() + " with an x";
            }
            parent.push_back(root[at]);
            return "repeated " + at.to_string() + " at the end";
        case 3:
            if (root[at].is_string()) {
                root[at] = root[at].get<std::string>() + "x";
                return "appended x to " + at.to_string();
            }
            if (root[at].is_number()) {
                // Going through double also changes the type: an integer 3 becomes -3.0, so this
                // tries a number with a fraction part where a whole one may be wanted.
                root[at] = -root[at].get<double>();
                return "negated " + at.to_string();
            }
            root[at] = nullptr;
            return "set " + at.to_string() + " to null";
        default:
            // Only numbers inside arrays are scaled, for instance 0.5 to 500.0. Anything else
            // becomes -1, 0 or 1.
            if (parent.is_array() && root[at].is_number()) {
                root[at] = root[at].get<double>() * 1000.0;
                return "scaled " + at.to_string() + " by 1000";
            }
            root[at] = Replacements()[random() % 3];
            return "set " + at.to_string() + " to a small integer";
    }
}

// ordered_json keeps the keys in the order of the file, so what is written back differs from the
// shipped data by the change alone.
ordered_json Shipped(const std::string& file) { return ordered_json::parse(test::ReadFile(kShipped / file)); }

class DataFileAgreementTest : public testing::Test {
protected:
    // Writes the shipped files with `file` replaced by `changed`; checks that validate and a
    // headless run judge it alike and that a refused run leaves no data behind.
    // Returns whether the run was refused.
    bool Check(const std::string& file, const ordered_json& changed, const std::string& what, int n) {
        // The number keeps the directories of one round apart from those of the next, so callers
        // must not use it twice within a test.
        const fs::path assets = dir.Path() / ("assets" + std::to_string(n));
        fs::create_directories(assets);
        for (const char* name : {"settings.json", "stages.json", "looks.json"}) {
            // The other two files are copied as shipped, so a refusal can only come from the
            // changed one.
            test::WriteFile(assets / name, name == file ? changed.dump(2) : test::ReadFile(kShipped / name));
        }
        const fs::path data = dir.Path() / ("data" + std::to_string(n));
        const test::PlungeRun validate = test::RunPlungeProcess({"validate", assets.string()}, dir.Path());
        // The short time limit ends a run that plays. The data directory is named but not created
        // here, which the check for leftovers below depends on.
        const test::PlungeRun run = test::RunPlungeProcess(
            {"--headless", "--assets", assets.string(), "--data-dir", data.string(), "--max-time", "0.5"}, dir.Path());
        // validate may fail with any nonzero status, while for the run 2 alone means refused. The
        // other end of a run, status 1, counts as accepted.
        EXPECT_EQ(validate.exit != 0, run.exit == 2)
            << file << ": " << what << "\nvalidate " << validate.exit << ": " << validate.err << "run " << run.exit << ": " << run.err;
        // A file validate calls fine plays: the run ends by its time limit, not by a crash.
        if (validate.exit == 0) {
            EXPECT_EQ(run.exit, 1) << file << ": " << what << ": " << run.err;
        }
        if (run.exit == 2) {
            EXPECT_FALSE(fs::exists(data)) << file << ": " << what;
            EXPECT_EQ(run.err.rfind("plunge: ", 0), 0u) << run.err;
        }
        // Both directories go at once, so that many rounds do not pile up copies of the assets.
        fs::remove_all(assets);
        fs::remove_all(data);
        return run.exit == 2;
    }

    test::TempDir dir;
};

// The late checks of a run (prefab and clip names, key order), which validate once missed.
TEST_F(DataFileAgreementTest, NamedChangesAreJudgedAlike) {
    const std::vector<std::pair<std::string, std::string>> changes = {
        {"/resources/playerPrefab", "Plyer"}, {"/resources/amazingParticle", "Splash"}, {"/audioHandler/crash", "boom"}};
    int n = 0;
    for (const auto& [at, value] : changes) {
        ordered_json settings = Shipped("settings.json");
        settings[ordered_json::json_pointer(at)] = value;
        // The verdict is not used: these cases ask for agreement, and a refusal by both sides is
        // as good as acceptance by both.
        Check("settings.json", settings, at + " = " + value, n++);
    }
    ordered_json stages = Shipped("stages.json");
    // The first stage of the second map gets another key, which breaks the sequence across maps
    // although the value is a fine number by itself.
    stages["maps"][1]["stages"][0]["key"] = 13;
    Check("stages.json", stages, "a gap in the keys", n++);
    ordered_json looks = Shipped("looks.json");
    // Leaves looks.json with one map fewer than it shipped with, while stages.json keeps all of
    // its maps.
    looks["maps"].erase(looks["maps"].size() - 1);
    Check("looks.json", looks, "a map without its look", n++);
}

TEST_F(DataFileAgreementTest, RandomChangesAreJudgedAlike) {
    constexpr int kMutations = 60;
    // The standard fixes the sequence of mt19937 for a given seed, and the draws use remainders
    // instead of library distributions, whose results may differ. The same rounds therefore come
    // up on each run and a failure can be repeated.
    std::mt19937 random(20261225);
    int refused = 0;
    for (int n = 0; n < kMutations; ++n) {
        // About two rounds in three change stages.json and the rest settings.json. looks.json is
        // changed in the named cases alone.
        const std::string file = random() % 3 == 0 ? "settings.json" : "stages.json";
        ordered_json root = Shipped(file);
        const std::string what = Mutate(root, random);
        refused += Check(file, root, what, n) ? 1 : 0;
    }
    // The changes exercise both verdicts.
    EXPECT_GT(refused, 0);
    // Had each round been refused, the agreement would say nothing about files that play.
    EXPECT_LT(refused, kMutations);
}

}  // namespace
}  // namespace plunge
