/*
 * Plugs a virtual controller into SDL and pulls it out again while one SdlRumble lives on,
 * checking after each Replug() whether it holds a controller. The pad counts the rumbles SDL
 * passes to it, which shows that a trigger reaches the device.
 */
#include "engine/platform/sdl/SdlRumble.h"
#include "engine/trace/Trace.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// A game controller that counts its rumbles, plugged in and out through SDL's virtual joysticks.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // SDL hands this pointer back to the rumble callback, so the pad must stay at the same
        // address while it is attached.
        desc.userdata = this;
        desc.Rumble = [](void* pad, Uint16, Uint16) {
            ++static_cast<VirtualPad*>(pad)->rumbles;
            return 0;
        };
        _index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() { Unplug(); }

    bool Plugged() const { return _index >= 0; }
    void Unplug() {
        if (_index >= 0) SDL_JoystickDetachVirtual(_index);
        // Marks the pad as detached, so the destructor does nothing after a test has already
        // unplugged it.
        _index = -1;
    }

    int rumbles = 0;

private:
    int _index = -1;
};

TEST(SdlRumble, APadPluggedInMidGameRumblesAndOnePulledOutIsLetGo) {
    Trace trace;
    SdlRumble rumble(trace);
    // A real controller would be picked up as well and spoil the checks for having none.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a controller is plugged into this machine";
    // With no controller to shake, a trigger must simply pass.
    rumble.Trigger(HapticKind::Heavy);
    EXPECT_FALSE(rumble.HasController());

    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    // No event loop runs here, so the test itself reports the change of devices.
    rumble.Replug();
    EXPECT_TRUE(rumble.HasController());
    rumble.Trigger(HapticKind::Heavy);
    EXPECT_EQ(pad.rumbles, 1);

    pad.Unplug();
    rumble.Replug();
    EXPECT_FALSE(rumble.HasController());
}

}  // namespace
}  // namespace plunge
