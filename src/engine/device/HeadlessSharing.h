#pragma once

#include "engine/device/Sharing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plunge {

// No clipboard and no player to hand files to (headless, tests): keeps what it was given, so a
// test can read the link and the file back.
class HeadlessSharing final : public Sharing {
public:
    struct File {
        std::string name;
        std::string mimeType;
        std::vector<std::uint8_t> bytes;
    };

    using Sharing::Sharing;

    const std::string& Clipboard() const { return _clipboard; }
    const std::vector<File>& Files() const { return _files; }

protected:
    bool PutOnClipboard(const std::string& text, std::string&) override {
        _clipboard = text;
        return true;
    }
    bool HandOver(const std::string& fileName, const std::string& mimeType, std::span<const std::uint8_t> bytes,
                  std::string&) override {
        _files.push_back({fileName, mimeType, {bytes.begin(), bytes.end()}});
        return true;
    }

private:
    std::string _clipboard;
    std::vector<File> _files;
};

}  // namespace plunge
