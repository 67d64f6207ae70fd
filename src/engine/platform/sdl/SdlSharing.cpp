/*
 * Puts text on the desktop's clipboard, passing on SDL's error text when that fails, and refuses
 * every file hand-over with a fixed message.
 */
#include "engine/platform/sdl/SdlSharing.h"

#include <SDL.h>

namespace plunge {

bool SdlSharing::PutOnClipboard(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

bool SdlSharing::HandOver(const std::string&, const std::string&, std::span<const std::uint8_t>, std::string& error) {
    error = "the desktop saves its files itself";
    return false;
}

}  // namespace plunge
