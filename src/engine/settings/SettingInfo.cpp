/*
 * Holds one fixed table describing the deployment settings, and the format rules their values must
 * pass. Lookups turn the enum value straight into a table index, while a format check goes through
 * a switch on the id, so the expected texts in the table and the rules in the switch are separate
 * and have to agree.
 */
#include "engine/settings/SettingInfo.h"

#include "engine/http/HttpAddress.h"

#include <algorithm>

namespace plunge {
namespace {

constexpr size_t SdkKeyLength = 86;
constexpr size_t UnitIdLength = 16;
constexpr size_t AttributionKeyLength = 32;

// Plain ASCII ranges: std::isdigit and its kin depend on the locale and are undefined for negative
// char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

template <typename Pred>
bool All(std::string_view value, size_t length, Pred pred) {
    // The size must match exactly, so an empty or cut value fails before a character is looked at.
    return value.size() == length && std::all_of(value.begin(), value.end(), pred);
}

// Nothing is trimmed first: a unit id with a trailing newline has 17 characters and is refused.
bool Accepted(SettingId id, std::string_view value) {
    switch (id) {
    case SettingId::AdSdkKey:
        return All(value, SdkKeyLength, [](char c) { return IsDigit(c) || IsUpper(c) || IsLower(c) || c == '-' || c == '_'; });
    case SettingId::InterstitialUnit:
    case SettingId::RewardedUnit:
    case SettingId::BannerUnit:
        // Upper-case A to F is refused, as the expected text says.
        return All(value, UnitIdLength, [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); });
    case SettingId::AttributionKey:
        return All(value, AttributionKeyLength, [](char c) { return IsDigit(c) || IsUpper(c); });
    case SettingId::RemoteSettingsUrl:
    case SettingId::AnalyticsUrl:
    case SettingId::AttributionUrl:
    case SettingId::ShareUrl: return HttpAddress::IsWebAddress(value);
    // An exact match: "On" and an empty value are both refused.
    case SettingId::AdPromise: return value == kPromiseOn || value == kPromiseOff;
    }
    // Reached only by a number outside the enum; with no default case, compilers can warn when a
    // new setting is left out.
    return false;
}

constexpr std::string_view UnitExpected = "16 lower-case hexadecimal digits";
constexpr std::string_view AddressExpected = "an http:// or https:// address with a host";

// Rows must stand in the order of SettingId, because InfoOf indexes by its number. A row that
// omits the last value is not secret.
const std::array<SettingInfo, SettingCount> Settings = {{
    {SettingId::AdSdkKey, "ad SDK key", "ad_sdk_key", "PLUNGE_AD_SDK_KEY", "86 characters of letters, digits, '-' and '_'", true},
    {SettingId::InterstitialUnit, "interstitial ad unit", "ad_interstitial_unit", "PLUNGE_AD_INTERSTITIAL_UNIT", UnitExpected},
    {SettingId::RewardedUnit, "rewarded ad unit", "ad_rewarded_unit", "PLUNGE_AD_REWARDED_UNIT", UnitExpected},
    {SettingId::BannerUnit, "banner ad unit", "ad_banner_unit", "PLUNGE_AD_BANNER_UNIT", UnitExpected},
    {SettingId::AttributionKey, "attribution API key", "attribution_key", "PLUNGE_ATTRIBUTION_KEY", "32 upper-case letters and digits", true},
    {SettingId::RemoteSettingsUrl, "remote settings address", "remote_settings_url", "PLUNGE_REMOTE_SETTINGS_URL", AddressExpected},
    {SettingId::AnalyticsUrl, "analytics endpoint", "analytics_url", "PLUNGE_ANALYTICS_URL", AddressExpected},
    {SettingId::AttributionUrl, "attribution endpoint", "attribution_url", "PLUNGE_ATTRIBUTION_URL", AddressExpected},
    {SettingId::AdPromise, "ad promise", "ad_promise", "PLUNGE_AD_PROMISE", "\"on\" or \"off\""},
    // Where the desktop's shared links point (the page's own address in the browser); public, and
    // no service is called there.
    {SettingId::ShareUrl, "address of shared dives", "share_url", "PLUNGE_SHARE_URL", AddressExpected},
}};

}  // namespace

bool SettingInfo::Accepts(std::string_view value) const { return Accepted(id, value); }

// ShareUrl gives false here, though Accepted holds its value to the same web address rule.
bool SettingInfo::IsAddress() const {
    return id == SettingId::RemoteSettingsUrl || id == SettingId::AnalyticsUrl || id == SettingId::AttributionUrl;
}

const std::array<SettingInfo, SettingCount>& AllSettings() { return Settings; }

// Unchecked: the id must be one of the named settings.
const SettingInfo& InfoOf(SettingId id) { return Settings[static_cast<size_t>(id)]; }

}  // namespace plunge
