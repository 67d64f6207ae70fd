#pragma once

#include "engine/settings/SettingId.h"

#include <array>
#include <string_view>

namespace plunge {

// What each setting is called where it is given, and what a good value looks like.
struct SettingInfo {
    SettingId id;
    std::string_view title;     // for people: "ad SDK key"
    std::string_view field;     // in the config file: "ad_sdk_key"
    std::string_view variable;  // in the environment: "PLUNGE_AD_SDK_KEY"
    std::string_view expected;  // what a good value is, for messages
    bool secret = false;        // shown masked

    /// Whether `value` has this setting's format.
    bool Accepts(std::string_view value) const;
    /// An http(s) address rather than a key or an id.
    bool IsAddress() const;
};

// The ad promise's two values; unset is off.
constexpr std::string_view kPromiseOn = "on";
constexpr std::string_view kPromiseOff = "off";

const std::array<SettingInfo, SettingCount>& AllSettings();
const SettingInfo& InfoOf(SettingId id);

}  // namespace plunge
