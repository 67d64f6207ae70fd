#include "app/DiveShare.h"

#include "app/ReplayGif.h"
#include "engine/device/Sharing.h"
#include "engine/io/NewFile.h"

#include <ctime>
#include <exception>

namespace plunge {

namespace {

// In pixels of the interface's 1080-wide reference screen.
constexpr float kReferenceWidth = 1080.0f;
constexpr float kMessagePixels = 36.0f;
// Above the bottom row of the result screen (settings, share), below its panel.
constexpr float kMessageBottom = 380.0f;
constexpr float kMessageMargin = 24.0f;
constexpr glm::vec4 kMessageColour{1.0f, 1.0f, 1.0f, 1.0f};
// A dark band under the text, so it reads over the bright sky and the pale result alike.
constexpr glm::vec4 kBandColour{0.0f, 0.0f, 0.0f, 0.7f};
// What of a reason fits on the screen's line at the message's size.
constexpr std::size_t kMostReasonBytes = 56;

// "plunge-stage-3-20261226-031500": the stage and the local time of the share.
std::string Stem(int stage) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &local);
    return "plunge-stage-" + std::to_string(stage) + "-" + when;
}

std::string Shortened(const std::string& text) {
    if (text.size() <= kMostReasonBytes) return text;
    std::size_t cut = kMostReasonBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;  // never inside a character
    return text.substr(0, cut) + "...";
}

}  // namespace

DiveShare::DiveShare(const GameSession::Inputs& inputs, std::ostream& err, Folder folder)
    : _inputs(inputs), _err(err), _folder(std::move(folder)) {}

DiveShare::~DiveShare() = default;

void DiveShare::Say(std::string message) {
    _message = std::move(message);
    _fresh = true;
}

void DiveShare::Fail(const std::string& why) {
    _gif.reset();
    _err << "plunge: the dive was not saved: " << why << "\n";
    Say("Dive not saved:\n" + Shortened(why));
}

void DiveShare::Start(const Replay& replay, GlyphSource* glyphs) {
    if (Busy()) {
        Say("Saving the last dive...\nShare again once it is saved");
        return;
    }
    if (glyphs == nullptr) return Fail("the window draws nothing");
    try {
        // A folder that cannot be made says so before any picture is drawn.
        if (_sharing == nullptr) {
            _target = _folder();
            NewFile::MakeFolder(_target);
        }
        _gif = std::make_unique<ReplayGif>(_inputs, replay, *glyphs);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    _stem = Stem(replay.stage);
    Say("Saving the dive...");
}

void DiveShare::Step(std::chrono::nanoseconds now) {
    _now = now;
    if (Busy()) {
        try {
            if (!_gif->Advance()) Write();
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }
    if (_fresh) {
        _said = now;
        _fresh = false;
    }
}

void DiveShare::Write() {
    const std::string bytes = _gif->Finish();
    _gif.reset();
    if (_sharing != nullptr) {
        const std::string name = _stem + ".gif";
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (!_sharing->OfferFile(name, "image/gif", {data, bytes.size()})) return Fail(_sharing->LastError());
        Say("Dive downloaded:\n" + name);
        return;
    }
    const std::filesystem::path path = NewFile::Write(_target, _stem, ".gif", bytes);
    _err << "plunge: the dive was saved as " << path.string() << "\n";
    Say("Dive saved:\n" + path.filename().string());
}

void DiveShare::Show(DrawFrame& frame) const {
    if (_message.empty() || (!Busy() && !_fresh && _now - _said >= kMessageTime)) return;
    const glm::vec2 screen(frame.screen);
    const float scale = screen.x / kReferenceWidth;
    DrawUiElement band;
    band.kind = DrawUiElement::Kind::Image;
    band.rect.min = {0.0f, kMessageBottom * scale};
    band.rect.size = {screen.x, (kMessagePixels * 2.0f + kMessageMargin * 2.0f) * scale};
    band.color = kBandColour;
    frame.interface.push_back(band);
    DrawUiElement text;
    text.kind = DrawUiElement::Kind::Text;
    text.rect.min = glm::vec2(kMessageMargin, kMessageBottom + kMessageMargin) * scale;
    text.rect.size = {screen.x - kMessageMargin * 2.0f * scale, kMessagePixels * 2.0f * scale};
    text.color = kMessageColour;
    text.text = _message;
    text.fontPixels = kMessagePixels * scale;
    frame.interface.push_back(text);
}

}  // namespace plunge
