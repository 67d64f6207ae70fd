#pragma once

#include "engine/device/Sharing.h"

namespace plunge {

// The desktop's clipboard through SDL. The desktop hands no file over this way: what it saves
// (a GIF in the pictures folder) it writes itself.
class SdlSharing final : public Sharing {
public:
    using Sharing::Sharing;

protected:
    bool PutOnClipboard(const std::string& text, std::string& error) override;
    bool HandOver(const std::string& fileName, const std::string& mimeType, std::span<const std::uint8_t> bytes,
                  std::string& error) override;
};

}  // namespace plunge
