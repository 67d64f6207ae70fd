#pragma once

#include <string>

namespace plunge {

// What a rewarded ad grants when it has been watched long enough.
struct AdReward {
    std::string adUnitId;
    std::string label;
    int amount = 0;
};

}  // namespace plunge
