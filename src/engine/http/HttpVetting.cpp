/*
 * Parses the address, refuses one that is not HTTP or would expose a key, and only then rewrites
 * the URL.
 */
#include "engine/http/HttpVetting.h"

#include "engine/http/HttpAddress.h"

namespace plunge {

std::optional<HttpResponse> Vet(HttpRequest& request) {
    const std::optional<HttpAddress> address = HttpAddress::Parse(request.url);
    if (!address) return HttpResponse::Failed(HttpFailure::BadAddress, "not an http or https address");
    // User info in the URL counts as a key even when carriesKey is false.
    const bool keyInTheClear = (request.carriesKey || address->hasUserInfo) && !address->MayCarryKey();
    if (keyInTheClear) {
        return HttpResponse::Failed(HttpFailure::BadAddress, "a key is never sent over plain http to a remote host");
    }
    request.url = HttpAddress::Normalised(request.url);
    return std::nullopt;
}

}  // namespace plunge
