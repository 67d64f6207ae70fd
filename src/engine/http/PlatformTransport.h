#pragma once

#include "engine/http/HttpTransport.h"

#include <memory>

namespace plunge {

// The transport of the platform the build is for, made by its backend (libcurl on the desktop,
// the browser's fetch on the web): the build links exactly one of them.
std::unique_ptr<HttpTransport> MakePlatformTransport();

}  // namespace plunge
