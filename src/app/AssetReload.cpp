/*
 * Reads the asset files into a slot that one Take empties, or keeps a one-line message when they
 * have errors. Each Request leaves exactly one of the two set, and Show adds the message to each
 * frame it is given until a good read clears it.
 */
#include "app/AssetReload.h"

#include <utility>
#include <vector>

namespace plunge {

namespace {

constexpr float kMessagePixels = 36.0f;
constexpr float kMessageMargin = 24.0f;
const glm::vec4 kMessageColour{1.0f, 0.35f, 0.3f, 1.0f};

}  // namespace

bool AssetReload::Request() {
    GameAssets read = GameAssets::Read(_dir);
    const std::vector<std::string> errors = read.Errors();
    if (!errors.empty()) {
        const std::string& first = errors.front();
        _message = "not reloaded: " + first.substr(0, first.find('\n'));
        _pending.reset();  // an earlier good read is no longer what the files say
        return false;
    }
    _message.clear();
    _pending = std::move(read);
    return true;
}

GameAssets AssetReload::Take() {
    GameAssets taken = std::move(*_pending);
    // Moving out of an optional leaves it engaged, so this reset is what turns Pending false.
    _pending.reset();
    return taken;
}

void AssetReload::Show(DrawFrame& frame) const {
    if (_message.empty()) return;
    DrawUiElement text;
    text.kind = DrawUiElement::Kind::Text;
    const glm::vec2 screen(frame.screen);
    // On a screen 1920 high the box runs from 1824 to 1896, leaving the margin above it.
    text.rect.min = {kMessageMargin, screen.y - kMessageMargin - kMessagePixels * 2.0f};
    text.rect.size = {screen.x - kMessageMargin * 2.0f, kMessagePixels * 2.0f};
    text.color = kMessageColour;
    text.text = _message;
    text.fontPixels = kMessagePixels;
    frame.interface.push_back(text);
}

}  // namespace plunge
