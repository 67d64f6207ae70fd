/*
 * Asks SDL to open an address, passing on its error text on failure.
 */
#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace plunge {

bool SdlUrlOpener::Launch(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace plunge
