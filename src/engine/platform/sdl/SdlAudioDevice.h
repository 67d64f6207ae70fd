#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plunge {

// The mixer played through an SDL2 audio device: SDL's audio thread pulls stereo float frames
// from Mixer::Render. Opens SDL's audio subsystem for its own lifetime.
class SdlAudioDevice : public AudioOutput {
public:
    using Log = std::function<void(std::string_view)>;

    // The device, or nullptr with `error` saying why (no driver, no device).
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
    // The device, or silence when none opens; the fall-back is said once through `log`.
    static std::unique_ptr<AudioOutput> OpenOrSilent(Mixer& mixer, const Log& log);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The device keeps its own time.
    void Advance(double seconds) override { (void)seconds; }
    // SDL's name of the driver in use ("pulseaudio", "disk", ...).
    std::string DriverName() const;

private:
    explicit SdlAudioDevice(Mixer& mixer) : _mixer(mixer) {}
    static void Pull(void* device, std::uint8_t* stream, int bytes);

    Mixer& _mixer;
    std::uint32_t _device = 0;
};

}  // namespace plunge
