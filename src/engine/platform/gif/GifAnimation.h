#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace plunge {

// An animated GIF read back with giflib's decoder, each frame as it shows: laid over the ones
// before as the file says (transparency, disposal). For the tests of what writes them.
class GifAnimation {
public:
    struct Frame {
        std::vector<std::uint8_t> rgba;  // the whole picture as it shows, top row first
        int delayCentiseconds = 0;
        int left = 0;  // the rectangle the frame itself holds
        int top = 0;
        int width = 0;
        int height = 0;
        int colours = 0;  // the size of its colour table
    };

    // Throws std::runtime_error saying what giflib refused: not a GIF, cut short, a frame
    // outside the picture or without colours.
    static GifAnimation Decode(std::string_view bytes);
    // The same, naming the file.
    static GifAnimation Read(const std::filesystem::path& path);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<Frame>& Frames() const { return _frames; }
    // Whether it asks viewers to play it again and again.
    bool Loops() const { return _loops; }

private:
    int _width = 0;
    int _height = 0;
    bool _loops = false;
    std::vector<Frame> _frames;
};

}  // namespace plunge
