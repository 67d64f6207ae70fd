/*
 * Checks the scheme before the mode, so a refused address gives the same error headless or on the
 * desktop, then records the outcome.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/platform/HttpAddress.h"
#include "engine/trace/Trace.h"

#include <SDL.h>

namespace plunge {

bool UrlOpener::Open(std::string_view url) {
    bool opened = false;
    _lastError.clear();
    if (!HttpAddress::IsWebAddress(url)) {
        _lastError = "not an http or https address, not opened";
    } else if (_mode == Mode::Desktop) {
        opened = SDL_OpenURL(std::string(url).c_str()) == 0;
        if (!opened) _lastError = SDL_GetError();
    }
    // A headless request for a web address is recorded as not opened, with no error.
    TraceFields fields = {{"url", url}, {"opened", opened}};
    if (!_lastError.empty()) fields.Add("error", _lastError);
    _trace.Record("open_url", std::move(fields));
    return opened;
}

}  // namespace plunge
