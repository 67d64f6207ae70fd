/*
 * Open checks the address before Launch can see it and records the request either way, so a
 * refusal is traced too, with its reason. Each call starts by clearing the previous error.
 */
#include "engine/device/UrlOpener.h"

#include "engine/http/HttpAddress.h"
#include "engine/trace/Trace.h"

namespace plunge {

bool UrlOpener::Open(std::string_view url) {
    bool opened = false;
    _lastError.clear();
    if (!HttpAddress::IsWebAddress(url)) {
        _lastError = "not an http or https address, not opened";
    } else {
        opened = Launch(std::string(url), _lastError);
    }
    TraceFields fields = {{"url", url}, {"opened", opened}};
    if (!_lastError.empty()) fields.Add("error", _lastError);
    _trace.Record("open_url", std::move(fields));
    return opened;
}

}  // namespace plunge
