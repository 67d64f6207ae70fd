#include "engine/platform/gl/GlInterfacePass.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "support/AllocationProbe.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <string>

namespace plunge {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// An in-flight interface: three mission boxes with their labels, the progress bar and its stage
// label, a flip picture rising and its count, the retry button.
DrawFrame FlightInterface() {
    DrawFrame frame;
    const auto image = [&](UiRect rect, glm::vec4 color, std::string_view sprite = {}) {
        DrawUiElement element;
        element.rect = rect;
        element.color = color;
        element.sprite = sprite;
        frame.interface.push_back(element);
    };
    const auto text = [&](UiRect rect, std::string_view words, float pixels, DrawFont font) {
        DrawUiElement element;
        element.kind = DrawUiElement::Kind::Text;
        element.rect = rect;
        element.text = words;
        element.fontPixels = pixels;
        element.font = font;
        frame.interface.push_back(element);
    };
    for (int i = 0; i < 3; ++i) {
        const float x = 75.0f + static_cast<float>(i) * 330.0f;
        image({{x, 1515.0f}, {300.0f, 150.0f}}, {0.0f, 0.0f, 0.0f, 0.45f});
        text({{x + 10.0f, 1590.0f}, {280.0f, 60.0f}}, "FLIP", 40.0f, DrawFont::Label);
        text({{x + 10.0f, 1525.0f}, {280.0f, 60.0f}}, "1/2", 52.0f, DrawFont::Label);
    }
    image({{237.0f, 1733.0f}, {605.0f, 34.0f}}, {0.0f, 0.0f, 0.0f, 0.35f});
    image({{237.0f, 1733.0f}, {302.0f, 34.0f}}, {1.0f, 0.82f, 0.2f, 1.0f});
    text({{400.0f, 1770.0f}, {280.0f, 60.0f}}, "STAGE 4", 44.0f, DrawFont::Label);
    image({{330.0f, 1300.0f}, {420.0f, 180.0f}}, {1.0f, 1.0f, 1.0f, 0.8f}, "ingame.flip.2");
    text({{240.0f, 1150.0f}, {600.0f, 160.0f}}, "2", 96.0f, DrawFont::Display);
    image({{840.0f, 1610.0f}, {180.0f, 180.0f}}, glm::vec4(1.0f), "ingame.retry");
    return frame;
}

class Offscreen {
public:
    Offscreen() {
        if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    }
    SdlGlContext context{{.width = kWidth, .height = kHeight, .offscreen = true}};
    SdlTtfGlyphs glyphs;
};

// What the interface adds to start-up: faces opened, pictures painted, atlases made.
void BM_InterfaceStart(benchmark::State& state) {
    Offscreen offscreen;
    for (auto _ : state) {
        GlInterfacePass pass(offscreen.glyphs);
        glFinish();
    }
}
BENCHMARK(BM_InterfaceStart)->Unit(benchmark::kMillisecond);

// The main thread's share of a flight frame's interface: building the batch and issuing it,
// with the driver's work finished outside the timing.
void BM_FlightInterfaceFrame(benchmark::State& state) {
    Offscreen offscreen;
    GlInterfacePass pass(offscreen.glyphs);
    const DrawFrame frame = FlightInterface();
    const DrawViewport viewport{0, 0, kWidth, kHeight, kWidth, kHeight};
    pass.DrawInterface(frame, viewport);  // first use: the glyphs are cached
    glFinish();
    const bench::AllocationProbe probe;
    for (auto _ : state) {
        pass.DrawInterface(frame, viewport);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    probe.Report(state);
    state.counters["draw_calls"] = pass.DrawCalls();
}
BENCHMARK(BM_FlightInterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plunge
