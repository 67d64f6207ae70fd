/*
 * Maps each format to its trace name; a value outside the enum reads as "interstitial".
 */
#include "engine/ads/AdFormat.h"

namespace plunge {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "interstitial";
}

}  // namespace plunge
