/*
 * Records the mix as game time passes. Advance asks the clock how many frames are due, renders
 * them in chunks through two fixed buffers, appends the bytes and then rewrites the header at the
 * front. The constructor writes the first header, for zero frames, so samples start right behind
 * it. The clock's running total is the one source of the sizes in the header.
 */
#include "engine/audio/WavFileOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace plunge {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFmtChunkSize = 16;
// Bytes in one stereo frame: 2 * 16 / 8 = 4.
constexpr std::uint32_t kBlockAlign = Mixer::kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kHeaderBytes = 44;

void Put(std::ofstream& file, const char (&tag)[5]) { file.write(tag, 4); }

// RIFF fields are little-endian whatever the host.
void Put(std::ofstream& file, std::uint32_t value, int bytes) {
    // Room for four bytes, so `bytes` must be 1 to 4.
    char buffer[4];
    for (int i = 0; i < bytes; ++i) buffer[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    file.write(buffer, bytes);
}

}  // namespace

WavFileOutput::WavFileOutput(Mixer& mixer, const std::filesystem::path& path)
    : _mixer(mixer), _path(path), _file(path, std::ios::binary | std::ios::trunc) {
    if (!_file) throw std::runtime_error("cannot write audio file " + path.string() + ": " + std::strerror(errno));
    WriteHeader();
}

void WavFileOutput::Advance(double seconds) {
    const int due = _clock.Advance(seconds);
    for (int done = 0; done < due;) {
        const int count = std::min(due - done, kChunkFrames);
        _mixer.Render(_chunk.data(), count);
        for (int i = 0; i < count * Mixer::kChannels; ++i) {
            // Unsigned, so the shift brings in no sign bits: -2 becomes 0xFFFE and is stored as FE
            // FF.
            const auto sample = static_cast<std::uint16_t>(_chunk[i]);
            _bytes[2 * i] = static_cast<char>(sample & 0xFFu);
            _bytes[2 * i + 1] = static_cast<char>(sample >> 8);
        }
        _file.write(_bytes.data(), static_cast<std::streamsize>(count) * kBlockAlign);
        done += count;
    }
    if (due > 0) WriteHeader();
}

void WavFileOutput::WriteHeader() {
    const auto dataBytes = static_cast<std::uint32_t>(_clock.FramesElapsed() * kBlockAlign);
    // Overwrites the old header in place; its length is fixed, so the samples behind it stay
    // untouched.
    _file.seekp(0);
    Put(_file, "RIFF");
    // The RIFF size leaves out its own tag and size field: one frame gives 44 - 8 + 4 = 40.
    Put(_file, kHeaderBytes - 8 + dataBytes, 4);
    Put(_file, "WAVE");
    Put(_file, "fmt ");
    Put(_file, kFmtChunkSize, 4);
    Put(_file, kPcmFormat, 2);
    Put(_file, Mixer::kChannels, 2);
    Put(_file, AudioClip::kSampleRate, 4);
    Put(_file, AudioClip::kSampleRate * kBlockAlign, 4);
    Put(_file, kBlockAlign, 2);
    Put(_file, kBitsPerSample, 2);
    Put(_file, "data");
    Put(_file, dataBytes, 4);
    // Back to the end, or the next Advance would write over the first samples.
    _file.seekp(0, std::ios::end);
    _file.flush();
    // A full disk must not pass for a finished recording.
    if (!_file) throw std::runtime_error("cannot write audio file " + _path.string() + ": " + std::strerror(errno));
}

}  // namespace plunge
