#pragma once

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

#include <optional>

namespace plunge {

// Nullopt when the request may go (its address then normalised, the scheme in lower case); else
// the failure that answers it without an exchange.
std::optional<HttpResponse> Vet(HttpRequest& request);

}  // namespace plunge
