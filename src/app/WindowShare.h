#pragma once

#include "app/DiveShare.h"
#include "app/GameSession.h"
#include "app/PlatformBackends.h"

#include <chrono>
#include <ostream>
#include <string>

namespace plunge {

class DeploymentSettings;
class GlyphSource;
class Sharing;
struct Replay;

// The result screen's Share in a window game: the dive's link onto the clipboard at once, and its
// GIF drawn a picture per display frame (DiveShare), then saved in the pictures folder on the
// desktop or, where the platform hands files to the player (the page), downloaded.
class WindowShare {
public:
    // `inputs` and `sharing` must outlive it. The GIF goes where the platform hands files over, else
    // into `folder`; with neither, Share copies the link alone.
    WindowShare(const GameSession::Inputs& inputs, std::ostream& err, Sharing& sharing, const PlatformBackends& platform,
                DiveShare::Folder folder);

    void Share(const Replay& dive, GlyphSource* glyphs);
    // Each display frame, with the window's GL context current.
    void Step(std::chrono::nanoseconds now) { _gif.Step(now); }
    // What the share came to, over the frame about to be drawn.
    void Show(DrawFrame& frame) const { _gif.Show(frame); }

    // What links start with: the platform's own address, else the share_url setting, else
    // nothing (DiveLink's plain base).
    static std::string LinkBase(const PlatformBackends& platform, const DeploymentSettings& deployment);

private:
    std::ostream& _err;
    Sharing& _sharing;
    std::string _linkBase;
    bool _makesGif;
    DiveShare _gif;
};

}  // namespace plunge
