#pragma once

#include <cstddef>

namespace plunge {

// The deployment settings: service keys, ad units and addresses, never compiled in.
enum class SettingId {
    AdSdkKey,
    InterstitialUnit,
    RewardedUnit,
    BannerUnit,
    AttributionKey,
    RemoteSettingsUrl,
    AnalyticsUrl,
    AttributionUrl,
    ShareUrl,
};

constexpr size_t SettingCount = 9;

}  // namespace plunge
