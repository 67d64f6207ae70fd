#pragma once

#include "engine/device/UrlOpener.h"

namespace plunge {

// No browser (headless, tests): requests are traced only, and nothing is opened.
class HeadlessUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool Launch(const std::string& url, std::string& error) override {
        (void)url;
        (void)error;
        return false;
    }
};

}  // namespace plunge
