#include "app/JsonOutput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace plunge {
namespace {

TEST(JsonOutput, AFloatWidenedToDoubleIsWrittenInItsShortestText) {
    // Widened to double, -9.81f is about -9.81000042, and the extra digits must not show. The
    // nextafter case is one step away from a float's value, so it no longer counts as a float and
    // keeps its double digits.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {-9.81f, "-9.81"},
        {0.3f, "0.3"},
        {0.44400185f, "0.44400185"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {1e20f, "1e+20"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        // Not floats: as the JSON library writes them.
        {0.1, "0.1"},
        {0.066667, "0.066667"},
        {-9.81, "-9.81"},
        {std::nextafter(static_cast<double>(0.44400185f), 1.0), "0.444001853466034"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonOutput::Number(c.value), c.text) << c.text;
}

TEST(JsonOutput, DumpsCompactlyInOrderWithEveryNumberShort) {
    const JsonOutput::Json json = {{"z", 1},
                                   {"a", -9.81f},
                                   {"list", {0.5f, 2, true, nullptr, "q\"\n"}},
                                   {"nested", {{"t", 0.066667}, {"empty", JsonOutput::Json::object()}}},
                                   {"none", JsonOutput::Json::array()}};
    EXPECT_EQ(JsonOutput::Dump(json),
              R"({"z":1,"a":-9.81,"list":[0.5,2,true,null,"q\"\n"],"nested":{"t":0.066667,"empty":{}},"none":[]})");
}

TEST(JsonOutput, TextThatIsNotUtf8ShowsAsTheReplacementCharacter) {
    // The bytes ff and fe never occur in UTF-8. Each becomes U+FFFD, the bytes ef bf bd, in keys
    // as well as in values.
    const JsonOutput::Json json = {{"bad\xff", "x\xfe"}};
    EXPECT_EQ(JsonOutput::Dump(json), "{\"bad\xef\xbf\xbd\":\"x\xef\xbf\xbd\"}");
}

}  // namespace
}  // namespace plunge
