/*
 * Checks the trace file format in both directions and the matching of events against expected
 * values. Events are built in memory, turned into JSON lines by TraceWriter and read back by
 * TraceReader, so a round trip can be compared as text. Malformed input and unwritable paths must
 * raise errors whose text names the place. TraceMatch is tested apart from files, on a table of
 * events, kinds and values.
 */
#include "support/PlungeProcess.h"
#include "app/StartError.h"
#include "app/TraceJson.h"
#include "app/TraceMatch.h"
#include "app/TraceReader.h"
#include "app/TraceWriter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

using ::testing::HasSubstr;

TraceEvent Event(long long frame, double t, std::string kind, TraceFields fields) {
    TraceEvent event;
    event.frame = frame;
    event.t = t;
    event.kind = std::move(kind);
    event.fields = std::move(fields);
    return event;
}

TEST(TraceWriter, WritesOneObjectPerLineWithFieldsInOrder) {
    test::TempDir dir;
    const auto path = dir.Path() / "run.jsonl";
    {
        // The inner block destroys the writer before the file is read, so no open stream is left
        // on it.
        TraceWriter writer(path);
        writer.Write(Event(3, 0.05, "sound", {{"clip", "splash"}, {"volume", 0.5}, {"pitch", 1}}));
        writer.Write(Event(4, 0.066667, "ui", {{"element", "result.next"}, {"shown", true}}));
        writer.Flush();
    }
    // Frame, t and ev lead the line, then the fields in the order given; a bare 1 stays an integer
    // while 0.5 is a decimal.
    EXPECT_EQ(test::ReadFile(path),
              "{\"frame\":3,\"t\":0.05,\"ev\":\"sound\",\"clip\":\"splash\",\"volume\":0.5,\"pitch\":1}\n"
              "{\"frame\":4,\"t\":0.066667,\"ev\":\"ui\",\"element\":\"result.next\",\"shown\":true}\n");

    const auto events = TraceReader::ReadFile(path);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_DOUBLE_EQ(events[0].t, 0.05);
    EXPECT_EQ(events[0].kind, "sound");
    EXPECT_EQ(TraceJson::ToJson(events[0].fields).dump(), R"({"clip":"splash","volume":0.5,"pitch":1})");
    // Events are compared through their written line, which covers frame, time, kind and the
    // fields with their order in one check.
    EXPECT_EQ(TraceWriter::Line(events[1]), TraceWriter::Line(Event(4, 0.066667, "ui", {{"element", "result.next"}, {"shown", true}})));
}

TEST(TraceWriter, EveryKindOfValueReadsBackAsItWasWritten) {
    // 1 and 1.0f must stay distinct as 1 and 1.0. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so it survives only as an integer. -9.81f must print as -9.81, not as the
    // longer decimal its widening to double would give.
    const TraceEvent event = Event(9, 1.5, "pref",
                                   {{"gone", nullptr},
                                    {"count", 1},
                                    {"scale", 1.0f},
                                    {"gravity", -9.81f},
                                    {"big", 9007199254740993LL},
                                    {"on", false},
                                    {"text", "a \"b\"\n"},
                                    {"params", TraceValue::List{TraceValue::List{"Group", "B"}, TraceValue::List()}}});
    const std::string line = TraceWriter::Line(event);
    EXPECT_EQ(line, R"({"frame":9,"t":1.5,"ev":"pref","gone":null,"count":1,"scale":1.0,"gravity":-9.81,)"
                    R"("big":9007199254740993,"on":false,"text":"a \"b\"\n","params":[["Group","B"],[]]})");
    const TraceEvent back = TraceReader::ParseLine(line, "run.jsonl:1");
    EXPECT_EQ(TraceWriter::Line(back), line);
    EXPECT_EQ(static_cast<float>(back.fields["gravity"].Number()), -9.81f);
}

TEST(TraceWriter, RefusesAPathItCannotWrite) {
    test::TempDir dir;
    // Two ways to fail: the first path is an existing directory, the second lies in a directory
    // that does not exist. The constructor itself must throw; reaching ADD_FAILURE means it
    // accepted the path.
    for (const auto& path : {dir.Path(), dir.Path() / "missing" / "run.jsonl"}) {
        try {
            TraceWriter writer(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const StartError& error) {
            EXPECT_THAT(error.what(), HasSubstr("--trace: cannot write \"" + path.string() + "\""));
        }
    }
}

TEST(TraceReader, NamesTheLineOfAMalformedEvent) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"frame\":1,\"t\":0,\"ev\":\"log\"}\nnot json\n", "run.jsonl:2: not JSON"},
        {"[1,2]\n", "run.jsonl:1: expected a JSON object"},
        {"{\"t\":0,\"ev\":\"log\"}\n", "run.jsonl:1: \"frame\" must be a whole number"},
        {"{\"frame\":1.5,\"t\":0,\"ev\":\"log\"}\n", "run.jsonl:1: \"frame\" must be a whole number"},
        {"\n{\"frame\":1,\"t\":\"0\",\"ev\":\"log\"}\n", "run.jsonl:2: \"t\" must be a number"},
        {"{\"frame\":1,\"t\":0,\"ev\":7}\n", "run.jsonl:1: \"ev\" must be a string"},
        {"{\"frame\":1,\"t\":0,\"ev\":\"log\",\"at\":{\"x\":1}}\n", "run.jsonl:1: \"at\" must be null, true/false"},
        {"{\"frame\":1,\"t\":0,\"ev\":\"log\",\"n\":[1,{}]}\n", "run.jsonl:1: \"n\" must be null"},
        {"{\"frame\":1,\"t\":0,\"ev\":\"log\",\"n\":18446744073709551615}\n", "run.jsonl:1: \"n\" must be null"},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        try {
            TraceReader::Read(in, "run.jsonl");
            ADD_FAILURE() << "read " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(message)) << text;
        }
    }
}

struct MatchCase {
    TraceEvent event;
    std::string kind;
    std::string value;
    bool matches;
};

TEST(TraceMatch, ComparesTheMainFieldOfEachKind) {
    // Kinds must agree first, then the value is compared with the main field of that kind: "text"
    // looks at text and not at element. A ui event matches by element while shown is true. Numbers
    // compare by value, so 0.0f matches "0" and 1.0f matches "1.0", yet 1000001 must not match
    // "1000000", which six-digit formatting would confuse. A log without a message does not match,
    // null reads as "null", and a list is compared as compact JSON.
    const std::vector<MatchCase> cases = {
        {Event(1, 0, "game_state", {{"value", "InGame_Play"}}), "game_state", "InGame_Play", true},
        {Event(1, 0, "game_state", {{"value", "Lobby"}}), "game_state", "InGame_Play", false},
        {Event(1, 0, "sub_state", {{"value", "InGame_Play"}}), "game_state", "InGame_Play", false},
        {Event(1, 0, "log", {{"message", "demo: bounce 2"}}), "log", "demo: bounce 2", true},
        {Event(1, 0, "text", {{"element", "hud.score"}, {"text", "12"}}), "text", "12", true},
        {Event(1, 0, "text", {{"element", "hud.score"}, {"text", "12"}}), "text", "hud.score", false},
        {Event(1, 0, "analytics", {{"event", "level_start"}, {"params", TraceValue::List()}}), "analytics", "level_start", true},
        {Event(1, 0, "sound", {{"clip", "splash"}, {"volume", 1}}), "sound", "splash", true},
        {Event(1, 0, "haptic", {{"kind", "success"}}), "haptic", "success", true},
        {Event(1, 0, "ad", {{"action", "show"}, {"unit", "banner"}}), "ad", "show", true},
        {Event(1, 0, "pref", {{"key", "Level"}, {"value", 3}}), "pref", "Level", true},
        {Event(1, 0, "open_url", {{"url", "https://example.org/x"}}), "open_url", "https://example.org/x", true},
        {Event(1, 0, "ui", {{"element", "result.next"}, {"shown", true}}), "ui", "result.next", true},
        {Event(1, 0, "ui", {{"element", "result.next"}, {"shown", false}}), "ui", "result.next", false},
        {Event(1, 0, "time_scale", {{"value", 0.3f}}), "time_scale", "0.3", true},
        {Event(1, 0, "time_scale", {{"value", 0.0f}}), "time_scale", "0", true},
        {Event(1, 0, "time_scale", {{"value", 1.0f}}), "time_scale", "1.0", true},
        {Event(1, 0, "time_scale", {{"value", 1.0f}}), "time_scale", "one", false},
        {Event(1, 0, "player_state", {{"value", 4}}), "player_state", "4", true},
        {Event(1, 0, "player_state", {{"value", 1000001}}), "player_state", "1000000", false},
        {Event(1, 0, "log", {{"text", "no message"}}), "log", "no message", false},
        {Event(1, 0, "pref", {{"key", nullptr}}), "pref", "null", true},
        {Event(1, 0, "camera", {{"mode", TraceValue::List{1, "a"}}}), "camera", R"([1,"a"])", true},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(TraceMatch::Matches(c.event, c.kind, c.value), c.matches)
            << c.event.kind << " " << TraceJson::ToJson(c.event.fields).dump() << " vs " << c.kind << " " << c.value;
    }
    EXPECT_TRUE(TraceMatch::KnowsKind("ui"));
    EXPECT_FALSE(TraceMatch::KnowsKind("weather"));
}

}  // namespace
}  // namespace plunge
