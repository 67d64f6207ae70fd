#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <sstream>
#include <string>

namespace plunge {
namespace {

// Inputs where glibc 2.36 and musl 1.2.2 round differently in the last bit. Every build links
// musl's functions (third_party/musl), so the answer here is musl's on every machine, natively
// and in the browser alike.
struct Tricky {
    const char* call;
    double (*function)(double, double);
    double x;
    double y;
    double musl;  // glibc's answer is one unit in the last place away
};

const Tricky kTricky[] = {
    {"sin", [](double x, double) { return double{std::sin(static_cast<float>(x))}; }, 0x1.50d8f8p+1, 0.0, 0x1.f3de2cp-2},
    {"cos", [](double x, double) { return double{std::cos(static_cast<float>(x))}; }, 0x1.5b2678p+2, 0.0, 0x1.4e734ep-1},
    {"tan", [](double x, double) { return double{std::tan(static_cast<float>(x))}; }, 0x1.6412d8p-1, 0.0, 0x1.ab4a38p-1},
    {"asin", [](double x, double) { return double{std::asin(static_cast<float>(x))}; }, 0x1.d954cp-3, 0.0, 0x1.dda64cp-3},
    {"acos", [](double x, double) { return double{std::acos(static_cast<float>(x))}; }, 0x1.2693b4p-1, 0.0, 0x1.ea60c8p-1},
    {"atan", [](double x, double) { return double{std::atan(static_cast<float>(x))}; }, 0x1.b1f7ep+1, 0.0, 0x1.48b2b2p+0},
    {"atan2", [](double y, double x) { return double{std::atan2(static_cast<float>(y), static_cast<float>(x))}; },
        -0x1.16ab0cp+0, 0x1.49424p+1, -0x1.99ee7ep-2},
    {"cbrt", [](double x, double) { return double{std::cbrt(static_cast<float>(x))}; }, 0x1.fd19b8p-8, 0.0, 0x1.959b2ap-3},
    {"cos (double)", [](double x, double) { return std::cos(x); }, -0x1.780f0c7p-1, 0.0, 0x1.7bfe122ad6325p-1},
};

// The bits, to the last (emscripten's libc++ has no std::bit_cast).
std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string Hex(double value) {
    std::ostringstream out;
    out << std::hexfloat << value;
    return out.str();
}

TEST(MathFunctions, TrickyInputsGetMuslsAnswer) {
    for (const Tricky& c : kTricky) {
        // Read through volatile so that the compiler cannot work the answer out itself.
        volatile double x = c.x;
        volatile double y = c.y;
        const double got = c.function(x, y);
        EXPECT_EQ(Bits(got), Bits(c.musl))
            << c.call << "(" << Hex(c.x) << (c.y != 0.0 ? ", " + Hex(c.y) : std::string()) << ") gave " << Hex(got)
            << ", musl gives " << Hex(c.musl);
    }
}

// The compiler turns a sine and a cosine of the same angle into one sincosf call where it sees
// both, and not where it does not: the two must agree to the bit.
TEST(MathFunctions, SinCosAgreesWithSinAndCos) {
    std::uint32_t state = 12345u;
    int differing = 0;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float x = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * 2000.0f;
        float sine = 0.0f;
        float cosine = 0.0f;
        sincosf(x, &sine, &cosine);
        volatile float angle = x;
        if (Bits(sine) != Bits(std::sin(angle)) || Bits(cosine) != Bits(std::cos(angle))) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "sincosf(" << Hex(x) << ") differs from sinf and cosf";
            if (++differing == 5) break;
        }
    }
}

}  // namespace
}  // namespace plunge
