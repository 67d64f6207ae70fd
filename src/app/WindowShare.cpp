/*
 * Shares a dive in two ways: its link is copied as text at once, and its GIF is started if there
 * is a folder or a platform to take it. A failed copy is reported and does not hold back the GIF.
 */
#include "app/WindowShare.h"

#include "app/DiveLink.h"
#include "engine/device/Sharing.h"
#include "engine/settings/DeploymentSettings.h"

namespace plunge {

WindowShare::WindowShare(const GameSession::Inputs& inputs, std::ostream& err, Sharing& sharing,
                         const PlatformBackends& platform, DiveShare::Folder folder)
    : _err(err),
      _sharing(sharing),
      _linkBase(LinkBase(platform, inputs.deployment)),
      _makesGif(platform.handsFiles || folder),
      _gif(inputs, err, std::move(folder)) {
    if (platform.handsFiles) _gif.HandTo(sharing);
}

std::string WindowShare::LinkBase(const PlatformBackends& platform, const DeploymentSettings& deployment) {
    // The platform's own address wins over the ShareUrl setting; with neither, the base is empty.
    if (!platform.linkBase.empty()) return platform.linkBase;
    return deployment.Get(SettingId::ShareUrl).value_or("");
}

void WindowShare::Share(const Replay& dive, GlyphSource* glyphs) {
    if (!_sharing.CopyText(DiveLink::To(dive, _linkBase))) {
        _err << "plunge: the dive's link was not copied: " << _sharing.LastError() << "\n";
    }
    if (_makesGif) _gif.Start(dive, glyphs);
}

}  // namespace plunge
