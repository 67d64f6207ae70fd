#pragma once

#include "engine/device/Sharing.h"

namespace plunge {

// The page's clipboard and downloads: the page's own functions (page.js) do the work, the
// clipboard through navigator.clipboard with a fallback, a file as a download. Without a page
// around the game (node) both refuse.
class WebSharing final : public Sharing {
public:
    using Sharing::Sharing;

protected:
    bool PutOnClipboard(const std::string& text, std::string& error) override;
    bool HandOver(const std::string& fileName, const std::string& mimeType, std::span<const std::uint8_t> bytes,
                  std::string& error) override;
};

}  // namespace plunge
