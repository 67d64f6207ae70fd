/*
 * Holds the current size, which is 1080 by 1920 until SetSize replaces it, and works out the
 * orientation afresh from it on each call.
 */
#pragma once

namespace plunge {

enum class ScreenOrientation { Portrait, Landscape };

// The size of the screen (or window) in pixels.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    ScreenOrientation Orientation() const {
        // A square counts as portrait: 800 by 800 gives Portrait.
        return _height >= _width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
};

}  // namespace plunge
