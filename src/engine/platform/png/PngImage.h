#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace plunge {

// An RGBA8 picture, top row first, as the tools write it to PNG files and tests read it back.
class PngImage {
public:
    PngImage() = default;
    // `pixels` holds width * height * 4 bytes.
    PngImage(int width, int height, std::vector<std::uint8_t> pixels);

    // Throws std::runtime_error naming the file: cannot be read, not a PNG, cut short.
    static PngImage Read(const std::filesystem::path& path);
    // Throws std::runtime_error naming the file when it cannot be written.
    void Write(const std::filesystem::path& path) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace plunge
