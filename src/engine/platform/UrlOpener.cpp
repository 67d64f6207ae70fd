#include "engine/platform/UrlOpener.h"

#include "engine/trace/Trace.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace plunge {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
    return clean && !rest.empty() && rest.front() != '/';
}

bool UrlOpener::Open(std::string_view url) {
    bool opened = false;
    _lastError.clear();
    if (!IsWebAddress(url)) {
        _lastError = "not an http or https address, not opened";
    } else if (_mode == Mode::Desktop) {
        opened = SDL_OpenURL(std::string(url).c_str()) == 0;
        if (!opened) _lastError = SDL_GetError();
    }
    nlohmann::ordered_json fields = {{"url", std::string(url)}, {"opened", opened}};
    if (!_lastError.empty()) fields["error"] = _lastError;
    _trace.Record("open_url", std::move(fields));
    return opened;
}

}  // namespace plunge
