#pragma once

#include "app/GameSession.h"
#include "app/Replay.h"
#include "engine/render/DrawFrame.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace plunge {

class GlyphSource;
class ReplayGif;
class Sharing;

// The desktop's Share: the last dive made into a GIF (ReplayGif) one picture per display frame,
// so the window never stops for long, then written as a new file in the pictures folder. What
// came of it shows on screen for a few seconds; a failure says why, there and on standard error,
// and the game plays on. Runs on the window's GL context, between its display frames.
class DiveShare {
public:
    // How long the outcome stays on screen.
    static constexpr std::chrono::seconds kMessageTime{4};
    // Where the file goes, asked as each share begins (and made then).
    using Folder = std::function<std::filesystem::path()>;

    // `inputs` must outlive it.
    DiveShare(const GameSession::Inputs& inputs, std::ostream& err, Folder folder);
    ~DiveShare();
    DiveShare(const DiveShare&) = delete;
    DiveShare& operator=(const DiveShare&) = delete;

    // The GIF goes to `sharing` (the page's download) instead of a folder; it must outlive this.
    void HandTo(Sharing& sharing) { _sharing = &sharing; }

    // Begins on `replay`, drawn with the window's glyphs (none: the window draws nothing, and
    // says so). While one is under way another is refused with a message.
    void Start(const Replay& replay, GlyphSource* glyphs);
    // One picture, with the window's GL context current; the file once the last is in.
    void Step(std::chrono::nanoseconds now);
    bool Busy() const { return _gif != nullptr; }
    // What the last share came to, two lines; empty when there is nothing to show.
    const std::string& Message() const { return _message; }
    // Adds the message, while it lasts, above the result screen's bottom row.
    void Show(DrawFrame& frame) const;

private:
    void Say(std::string message);
    void Fail(const std::string& why);
    void Write();

    const GameSession::Inputs& _inputs;
    std::ostream& _err;
    Folder _folder;
    Sharing* _sharing = nullptr;
    std::unique_ptr<ReplayGif> _gif;
    std::filesystem::path _target;  // the folder, as it was when the share began
    std::string _stem;              // the file's name, without its number or extension
    std::string _message;
    std::chrono::nanoseconds _now{0};
    std::chrono::nanoseconds _said{0};
    bool _fresh = false;  // said since the last Step, which stamps it
};

}  // namespace plunge
