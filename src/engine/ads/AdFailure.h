#pragma once

#include <string>

namespace plunge {

// A load or display that did not happen. The code and message are the SDK's own.
struct AdFailure {
    std::string adUnitId;
    int code = 0;
    std::string message;
};

}  // namespace plunge
