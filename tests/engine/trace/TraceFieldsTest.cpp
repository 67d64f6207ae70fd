/*
 * Checks the values, fields and events that make up a trace. A TraceValue takes its kind from the
 * type given at the call site, TraceFields keeps such values under keys in order, and Trace stamps
 * an event with the current frame and time before handing it to its listeners.
 */
#include "engine/trace/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

enum class Kind { Null, Integer, Number, Bool, Text, List };

Kind KindOf(const TraceValue& value) {
    // Integers are asked about first, because a whole number can also be read through Number().
    // Null is what remains when no other kind matches.
    if (value.IsInteger()) return Kind::Integer;
    if (value.IsNumber()) return Kind::Number;
    if (value.IsBool()) return Kind::Bool;
    if (value.IsText()) return Kind::Text;
    if (value.IsList()) return Kind::List;
    return Kind::Null;
}

TEST(TraceValue, EachCallSiteTypeKeepsItsKind) {
    const std::string text = "splash";
    const struct {
        const char* name;
        TraceValue value;
        Kind kind;
    } cases[] = {
        {"nothing", TraceValue(), Kind::Null},
        {"nullptr", nullptr, Kind::Null},
        {"int", 3, Kind::Integer},
        {"size_t", std::size_t{4}, Kind::Integer},
        {"long long", -5LL, Kind::Integer},
        {"float", 0.3f, Kind::Number},
        {"double", 0.5, Kind::Number},
        {"bool", true, Kind::Bool},
        {"literal", "clip", Kind::Text},
        {"string", text, Kind::Text},
        {"string_view", std::string_view(text), Kind::Text},
        {"list", TraceValue::List{1, 2.0f, "x"}, Kind::List},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOf(c.value), c.kind) << c.name;
}

TEST(TraceValue, AFloatIsWidenedAndAWholeNumberReadsAsANumberToo) {
    // The widened float keeps its own error, about 0.30000001, and does not become the double 0.3.
    EXPECT_EQ(TraceValue(0.3f).Number(), static_cast<double>(0.3f));
    EXPECT_EQ(TraceValue(7).Number(), 7.0);
    EXPECT_EQ(TraceValue(7).Integer(), 7);
    // Equality looks at the kind as well as the amount, so 7 and 7.0 differ.
    EXPECT_NE(TraceValue(7), TraceValue(7.0));
    EXPECT_THROW(TraceValue("7").Integer(), std::bad_variant_access);
}

TEST(TraceFields, KeepTheOrderGivenAndAnswerNullForAMissingKey) {
    TraceFields fields = {{"clip", "splash"}, {"volume", 0.5}};
    fields.Add("pitch", 1);
    std::vector<std::string> keys;
    for (const TraceField& field : fields) keys.push_back(field.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"clip", "volume", "pitch"}));
    EXPECT_EQ(fields["clip"].Text(), "splash");
    // Both lookups lead to the same stored value, not to copies.
    EXPECT_EQ(fields.Find("pitch"), &fields["pitch"]);
    EXPECT_TRUE(fields["missing"].IsNull());
    EXPECT_FALSE(fields.Contains("missing"));
}

TEST(Trace, RecordsNothingWhileNobodyListens) {
    Trace trace;
    std::vector<TraceEvent> heard;
    trace.Record("sound", {{"clip", "splash"}});
    trace.Log("unheard");
    // Events recorded before this point are not replayed to the new listener.
    const int id = trace.AddListener([&](const TraceEvent& event) { heard.push_back(event); });
    // The stamp applies to later events, and its time reaches them rounded: 0.2000004 is heard as
    // 0.2.
    trace.SetStamp(12, 0.2000004);
    trace.Log("heard");
    trace.RemoveListener(id);
    trace.Log("unheard again");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].frame, 12);
    EXPECT_EQ(heard[0].t, 0.2);
    EXPECT_EQ(heard[0].kind, "log");
    EXPECT_EQ(heard[0].fields, (TraceFields{{"message", "heard"}}));
}

}  // namespace
}  // namespace plunge
