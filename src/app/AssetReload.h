#pragma once

#include "app/GameAssets.h"
#include "engine/render/DrawFrame.h"

#include <filesystem>
#include <optional>
#include <string>

namespace plunge {

// The designer's `R`: reads the data files again while the game runs. Good files wait for the
// next lobby, where the game is built again from them; bad ones leave the data in use as it is
// and their first problem shows on screen until a read succeeds.
class AssetReload {
public:
    explicit AssetReload(std::filesystem::path dir) : _dir(std::move(dir)) {}

    // Reads the data files now; returns false (keeping the message and dropping any read still
    // waiting) when they are not usable.
    bool Request();
    bool Pending() const { return _pending.has_value(); }
    // The files read by the last good Request; only while Pending.
    GameAssets Take();
    // Why the last read was refused, one line; empty when it was not.
    const std::string& Message() const { return _message; }
    // Adds the message, when there is one, as the last element of `frame`'s interface, at the top
    // of its screen.
    void Show(DrawFrame& frame) const;

private:
    std::filesystem::path _dir;
    std::optional<GameAssets> _pending;
    std::string _message;
};

}  // namespace plunge
