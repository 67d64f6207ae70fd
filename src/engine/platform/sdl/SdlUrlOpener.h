#pragma once

#include "engine/device/UrlOpener.h"

namespace plunge {

// Opens web addresses in the desktop's browser through SDL.
class SdlUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool Launch(const std::string& url, std::string& error) override;
};

}  // namespace plunge
