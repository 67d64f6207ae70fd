/*
 * Feeds hand-made SDL events to SdlWindowEvents and checks the fingers and pauses it reports
 * through its callbacks. The window is 540 x 960 points with y down, the view 1080 x 1920 units
 * with y up, so at the starting size a position is doubled and its y flipped. The tests cover
 * duplicate touch and mouse events, holds cut off by a lost or hidden window, and the letterboxed
 * view after a resize.
 */
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlWindowEvents.h"
#include "render/FakeDisplayClock.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace plunge {
namespace {

using test::FakeDisplayClock;

// SDL gives touch positions as shares of the window, 0 to 1 from the top left, not in points like
// the mouse.
SDL_Event Touch(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class SdlWindowEventsTest : public ::testing::Test {
protected:
    // The callbacks record into the vectors below in the order they are called; the events these
    // tests do not look at get empty callbacks.
    SdlWindowEventsTest()
        : context({.offscreen = true}),
          events(context.Window(), {1080.0f, 1920.0f},
                 {.finger = [this](const WindowFinger& finger) { fingers.push_back(finger); },
                  .pause = [this](bool paused) { pauses.push_back(paused); },
                  .quit = {},
                  .key = {},
                  .controllersChanged = {}}) {}

    SdlGlContext context;  // 540 x 960 points
    std::vector<WindowFinger> fingers;
    std::vector<bool> pauses;
    // Declared last, so it is built after the context whose window it takes and the vectors its
    // callbacks fill, and is destroyed before them.
    SdlWindowEvents events;
};

TEST_F(SdlWindowEventsTest, OneTouchIsOneFingerWhateverSdlCopies) {
    constexpr SDL_TouchID kScreen = 7;
    // A quarter of the way down is 480 of 1920 units, so y from the bottom is 1440.
    events.Handle(Touch(SDL_FINGERDOWN, kScreen, 42, 0.5f, 0.25f));
    events.Handle(
        FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of it
    events.Handle(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 27, 96));             // the real mouse: a second finger
    events.Handle(Touch(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.05f, 0.1f));          // SDL's touch copy of the mouse
    events.Handle(Touch(SDL_FINGERUP, kScreen, 42, 0.5f, 0.25f));
    // Five events went in; the two copies SDL makes are dropped.
    ASSERT_EQ(fingers.size(), 3u);
    EXPECT_EQ(fingers[0].kind, WindowFinger::Kind::Down);
    EXPECT_EQ(fingers[0].index, 0);
    EXPECT_EQ(fingers[0].position, glm::vec2(540.0f, 1440.0f));
    EXPECT_EQ(fingers[1].index, 1);
    // The mouse at (27, 96) lands on 27 * 2 = 54 and 1920 - 96 * 2 = 1728.
    EXPECT_EQ(fingers[1].position, glm::vec2(54.0f, 1728.0f));
    EXPECT_EQ(fingers[2].kind, WindowFinger::Kind::Up);
    // The lifted touch keeps the index it got when it went down, even with a second finger still
    // held.
    EXPECT_EQ(fingers[2].index, 0);
}

TEST_F(SdlWindowEventsTest, FocusLostEndsTheHoldAndPausesUntilItComesBack) {
    events.Handle(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Already paused by the lost focus, so this must not report a second pause.
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_MINIMIZED));
    events.Handle(FakeDisplayClock::Button(SDL_MOUSEBUTTONUP, 270, 480));  // the hold already ended
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[1].kind, WindowFinger::Kind::Up);
    // The window event has no position of its own; the release is reported where the finger was
    // held, at (270, 480) in points.
    EXPECT_EQ(fingers[1].position, glm::vec2(540.0f, 960.0f));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// A page in the browser is hidden (its focus goes too) and shown again: the hiding alone ends the
// hold and pauses, the showing alone resumes, each once.
TEST_F(SdlWindowEventsTest, AHiddenWindowEndsTheHoldAndPausesOnceUntilShown) {
    events.Handle(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_HIDDEN));
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[1].kind, WindowFinger::Kind::Up);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    // The hiding has already paused the game, so the lost focus that follows adds nothing.
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The same holds on the way back: the showing has resumed the game, and the regained focus
    // must not do so again.
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlWindowEventsTest, AResizedWindowKeepsThePortraitViewLetterboxed) {
    // Now wider than 9:16, so the height sets the scale: the view is 960 * 9 / 16 = 540 points
    // wide, with a bar of 230 on each side.
    SDL_SetWindowSize(context.Window(), 1000, 960);
    events.Handle(FakeDisplayClock::Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    const DrawViewport& viewport = events.Viewport();
    // Multiplied across rather than divided, so the 9:16 shape is checked exactly in whole pixels.
    EXPECT_EQ(viewport.width * 16, viewport.height * 9);
    EXPECT_EQ(viewport.x * 2 + viewport.width, viewport.drawableWidth);
    // Less the left bar, 500 - 230 = 270 points, which doubles to 540; the window's bottom edge is
    // y 0.
    events.Handle(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 500, 960));  // the bottom middle of the view
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_EQ(fingers[0].position, glm::vec2(540.0f, 0.0f));
}

}  // namespace
}  // namespace plunge
