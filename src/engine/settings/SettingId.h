#pragma once

#include <cstddef>

namespace plunge {

// The deployment settings: service keys, ad units, addresses and the ad promise, never compiled in.
enum class SettingId {
    AdSdkKey,
    InterstitialUnit,
    RewardedUnit,
    BannerUnit,
    AttributionKey,
    RemoteSettingsUrl,
    AnalyticsUrl,
    AttributionUrl,
    AdPromise,
    ShareUrl,
};

constexpr size_t SettingCount = 10;

}  // namespace plunge
