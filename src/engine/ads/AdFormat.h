#pragma once

#include <string_view>

namespace plunge {

// The full-screen ad formats. The banner has calls of its own.
enum class AdFormat { Interstitial, Rewarded };

// The role as the trace names it ("interstitial", "rewarded").
std::string_view AdFormatName(AdFormat format);

}  // namespace plunge
