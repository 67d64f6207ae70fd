/*
 * Plays a mixer through SDL, which calls Pull for each buffer it needs. Open builds the object
 * first, opens the device with that object's address as the callback's user data, and last lifts
 * the pause in which SDL opens devices. OpenOrSilent wraps Open and falls back to an output that
 * makes no sound.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentOutput.h"

#include <SDL.h>

namespace plunge {
namespace {

// About 23 ms at 44.1 kHz: short enough for a tap to sound at once.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Made before the device opens, because the callback is handed this object's address.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->_device == 0) {
        error = SDL_GetError();
        return nullptr;  // the destructor quits the subsystem again
    }
    SDL_PauseAudioDevice(device->_device, 0);
    return device;
}

std::unique_ptr<AudioOutput> SdlAudioDevice::OpenOrSilent(Mixer& mixer, const Log& log) {
    std::string error;
    if (auto device = Open(mixer, error)) return device;
    if (log) log("audio: no sound device (" + error + "); the game plays silent");
    return std::make_unique<SilentOutput>(mixer);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing the device ends the callbacks, so none can run on a destroyed object; zero means no
    // device was opened.
    if (_device != 0) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

void SdlAudioDevice::Pull(void* device, std::uint8_t* stream, int bytes) {
    auto& self = *static_cast<SdlAudioDevice*>(device);
    // SDL counts in bytes: with two channels of four-byte floats, 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    self._mixer.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace plunge
