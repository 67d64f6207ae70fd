/*
 * Checks how controller JSON becomes layers, states, tracks and transitions, and how bad input is
 * refused. One test reads a full controller and looks at the built object. A parameterized test
 * feeds in one faulty document at a time and compares the whole error text, which starts with the
 * path of the offending field. The texts are therefore part of the contract: rewording one in the
 * reader breaks its case here.
 */
#include "engine/animation/AnimatorControllerJson.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

TEST(AnimatorControllerJson, ReadsStatesTracksAndTransitions) {
    // State A gets index 0 and B index 1 from their order in the array. The first transition names
    // its source state, the second leaves out "from" and so may start in any state.
    const auto controller = AnimatorControllerFromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "FlipCount", "type": "int", "default": 2}, {"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Body", "defaultState": "B",
        "states": [{"name": "A", "length": 0.5, "loop": true},
                   {"name": "B", "speed": 2, "tracks": [{"path": "Arm/Hand", "scale": [{"time": 0, "value": [1, 2, 3]}]}]}],
        "transitions": [{"from": "B", "to": "A", "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]},
                        {"to": "B", "conditions": [{"parameter": "FlipCount", "mode": "Greater", "threshold": 3}]}]}]})"));
    // The ASSERT guards the indexing below, which would read past the end of an empty vector.
    ASSERT_EQ(controller->Layers().size(), 1u);
    const AnimatorController::Layer& layer = controller->Layers()[0];
    // The name "B" has been resolved to its index, so renumbering the states would change this
    // value.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_FLOAT_EQ(layer.states[0].length, 0.5f);
    EXPECT_TRUE(layer.states[0].loop);
    EXPECT_FLOAT_EQ(layer.states[1].speed, 2.0f);
    ASSERT_EQ(controller->BindingPaths(), std::vector<std::string>{"Arm/Hand"});
    // With a single key at time 0, sampling at 0 must give back that key's value unchanged.
    EXPECT_EQ(layer.states[1].tracks[0].pose.SampleScale(0.0f), glm::vec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(layer.states[1].transitions.size(), 1u);
    EXPECT_TRUE(layer.states[1].transitions[0].hasExitTime);
    EXPECT_FLOAT_EQ(layer.states[1].transitions[0].exitTime, 0.5f);
    // The transition without "from" is kept on the layer and not copied into the states, which is
    // why B above has just one.
    ASSERT_EQ(layer.anyState.size(), 1u);
    EXPECT_EQ(layer.anyState[0].conditions[0].threshold, 3);
    EXPECT_EQ(controller->Parameters()[0].defaultValue, 2);
}

struct BadController {
    const char* json;
    const char* message;
};

class AnimatorControllerJsonErrorTest : public ::testing::TestWithParam<BadController> {};

// Passing takes both the right exception type and the exact message.
TEST_P(AnimatorControllerJsonErrorTest, NamesTheFieldPath) {
    try {
        // A typing slip in a case's JSON raises nlohmann's own parse error, which the handler
        // below does not catch, so it cannot pass for a refusal by the reader.
        AnimatorControllerFromJson(nlohmann::json::parse(GetParam().json));
        FAIL() << "accepted";
    } catch (const AnimatorControllerError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Most cases break one rule in an otherwise small valid document. Indices in the paths count from
// 0: when two states are called 'A', the second is blamed, as layers[0].states[1].name, and of two
// keys at times 1 and 0 it is scale[1]. The misspelt "lenght" is deliberate and shows that unknown
// fields are refused, not skipped. Test names are built from the messages, and gtest needs them
// unique, so a new case must bring a message that yields a new name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerJsonErrorTest,
    ::testing::Values(
        BadController{R"([])", "controller: expected an object"},
        BadController{R"({"layers": []})", "layers: a controller needs at least one layer"},
        BadController{R"({"layers": [{"states": [{"name": "A", "lenght": 1}]}]})", "layers[0].states[0].lenght: unknown field"},
        BadController{R"({"layers": [{"states": [{"name": "A", "length": "1"}]}]})", "layers[0].states[0].length: expected a number"},
        BadController{R"({"layers": [{"states": [{"name": "A", "length": 0}]}]})", "layers[0].states[0].length: the length must be above 0 seconds"},
        BadController{R"({"layers": [{"states": [{"length": 1}]}]})", "layers[0].states[0].name: missing"},
        BadController{R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "layers[0].states[1].name: state 'A' is declared twice"},
        BadController{R"({"layers": [{"defaultState": "B", "states": [{"name": "A"}]}]})", "layers[0].defaultState: no state named 'B'"},
        BadController{R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]}]})",
                      "layers[0].transitions[0].to: no state named 'B'"},
        BadController{R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A"}]}]})",
                      "layers[0].transitions[0]: a transition needs a condition or an exit time"},
        BadController{R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "X", "mode": "If"}]}]}]})",
                      "layers[0].transitions[0].conditions[0].parameter: no parameter named 'X'"},
        BadController{R"({"parameters": [{"name": "N", "type": "int"}], "layers": [{"states": [{"name": "A"}],
                        "transitions": [{"to": "A", "conditions": [{"parameter": "N", "mode": "If"}]}]}]})",
                      "layers[0].transitions[0].conditions[0].mode: an integer takes Equals, NotEquals, Greater or Less"},
        BadController{R"({"parameters": [{"name": "N", "type": "int"}], "layers": [{"states": [{"name": "A"}],
                        "transitions": [{"to": "A", "conditions": [{"parameter": "N", "mode": "Above"}]}]}]})",
                      "layers[0].transitions[0].conditions[0].mode: expected If, Equals, NotEquals, Greater or Less, not 'Above'"},
        BadController{R"({"parameters": [{"name": "N", "type": "float"}], "layers": [{"states": [{"name": "A"}]}]})",
                      "parameters[0].type: expected int or trigger, not 'float'"},
        BadController{R"({"layers": [{"states": [{"name": "A", "tracks": [{"position": [{"time": 0, "value": [1, 2]}]}]}]}]})",
                      "layers[0].states[0].tracks[0].position[0].value: expected [x, y, z]"},
        BadController{R"({"layers": [{"states": [{"name": "A", "tracks": [{"scale": [{"time": 1, "value": [1, 1, 1]}, {"time": 0, "value": [1, 1, 1]}]}]}]}]})",
                      "layers[0].states[0].tracks[0].scale[1].time: keys must be sorted by time"}),
    [](const auto& info) { return test::ParamName(info.param.message); });

}  // namespace
}  // namespace plunge
