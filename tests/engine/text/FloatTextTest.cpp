// Traces are compared byte for byte between builds, so every build's standard library (the
// browser build's through its compatibility header) must write and read numbers the same way:
// the shortest text that reads back, fixed or scientific as printf would choose.
#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <system_error>

namespace plunge {
namespace {

template <typename Float>
struct Case {
    Float value;
    const char* text;
};

template <typename Float>
std::string Written(Float value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc{});
    return std::string(buffer, end);
}

// Awkward values: shortest digits past the float's own, whole numbers written out exactly,
// subnormals, the ends of the range, and powers of two, whose neighbours below are closer than
// those above, so the nearest digits of some length may not read back while the next ones do.
TEST(FloatTextTest, FloatsAreWrittenShortestAsTheNativeLibraryWritesThem) {
    const Case<float> cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100"},
        {1e7f, "1e+07"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216"},
        {1.5e-5f, "1.5e-05"},
        {9.999999e-5f, "9.999999e-05"},
        {1e21f, "1e+21"},
        {-2.5f, "-2.5"},
        {12.733333f, "12.733333"},
        {1e-7f, "1e-07"},
        {0.001f, "0.001"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::ldexp(1.0f, -96), "1.2621775e-29"},
        {std::ldexp(1.0f, 87), "1.5474251e+26"},
        {std::ldexp(1.0f, 90), "1.2379401e+27"},
        {std::ldexp(1.0f, 38), "274877906944"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Written(value), text) << text;
}

TEST(FloatTextTest, DoublesAreWrittenShortestAsTheNativeLibraryWritesThem) {
    const Case<double> cases[] = {
        {0.1, "0.1"},
        {0.3, "0.3"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0 / 3.0, "0.6666666666666666"},
        {1e23, "1e+23"},
        {1e15, "1e+15"},
        {-1e16, "-1e+16"},
        {1e-5, "1e-05"},
        {0.000123, "0.000123"},
        {9007199254740993.0, "9007199254740992"},
        {123456789012345680.0, "123456789012345680"},
        {std::ldexp(1.0, 70), "1180591620717411303424"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::ldexp(1.0, -1017), "7.120236347223045e-307"},
        {std::ldexp(1.0, -957), "8.209073602596753e-289"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Written(value), text) << text;
}

TEST(FloatTextTest, TooSmallABufferIsRefused) {
    char buffer[4];
    EXPECT_EQ(std::to_chars(buffer, buffer + sizeof buffer, 0.33333334f).ec, std::errc::value_too_large);
}

// How much of the text is read, the error, and the value (left alone on an error).
TEST(FloatTextTest, ReadingTakesTheLongestNumberAndOnlyANumber) {
    struct Read {
        const char* text;
        std::size_t used;
        std::errc error;
        double value;
    };
    const Read cases[] = {
        {"1.5E+2", 6, std::errc{}, 150.0},
        {"12.5e-3x", 7, std::errc{}, 0.0125},
        {"1e", 1, std::errc{}, 1.0},
        {"1e+", 1, std::errc{}, 1.0},
        {".5", 2, std::errc{}, 0.5},
        {"5.", 2, std::errc{}, 5.0},
        {"0x1p3", 1, std::errc{}, 0.0},
        {"-0", 2, std::errc{}, -0.0},
        {"-Infinity", 9, std::errc{}, -std::numeric_limits<double>::infinity()},
        {"4.9e-324", 8, std::errc{}, 5e-324},
        {"1e400", 5, std::errc::result_out_of_range, 42.0},
        {"1e-400", 6, std::errc::result_out_of_range, 42.0},
        {".", 0, std::errc::invalid_argument, 42.0},
        {"-", 0, std::errc::invalid_argument, 42.0},
        {"+1", 0, std::errc::invalid_argument, 42.0},
        {" 1", 0, std::errc::invalid_argument, 42.0},
        {"e5", 0, std::errc::invalid_argument, 42.0},
    };
    for (const Read& read : cases) {
        double value = 42.0;
        const char* end = read.text + std::strlen(read.text);
        const auto [stop, error] = std::from_chars(read.text, end, value);
        EXPECT_EQ(static_cast<std::size_t>(stop - read.text), read.used) << read.text;
        EXPECT_EQ(error, read.error) << read.text;
        EXPECT_EQ(value, read.value) << read.text;
        EXPECT_EQ(std::signbit(value), std::signbit(read.value)) << read.text;
    }
    float single = 0.0f;
    const char* text = "0.33333334";
    EXPECT_EQ(std::from_chars(text, text + std::strlen(text), single).ec, std::errc{});
    EXPECT_EQ(single, 1.0f / 3.0f);
}

}  // namespace
}  // namespace plunge
