/*
 * Turns a shared link into a checked replay: first its text, then the base64url bytes, the decoded
 * replay and a check against the loaded assets. A bad link and a ReplayError both leave their
 * reason in one string, which becomes the player's message.
 */
#include "app/SharedDive.h"

#include "app/DiveLink.h"
#include "app/ReplayFile.h"
#include "engine/text/ConcatWarning.h"

namespace plunge {

std::string SharedDive::OneLine(std::string_view reason) {
    reason = reason.substr(0, reason.find('\n'));
    // A line of 200 characters comes out as 163, the dots included.
    if (reason.size() <= kLongestReason) return std::string(reason);
    PLUNGE_CONCAT_WARNING_OFF
    return std::string(reason.substr(0, kLongestReason)) + "...";
    PLUNGE_CONCAT_WARNING_ON
}

std::optional<Replay> SharedDive::Read(std::string_view link, const GameAssets& assets, std::string& message) {
    std::string reason;
    if (const std::optional<std::string> text = DiveLink::Text(link, reason)) {
        try {
            Replay replay = DecodeReplay(FromBase64Url(*text));
            CheckReplayData(replay, assets);
            return replay;
        } catch (const ReplayError& error) {
            reason = error.what();
        }
    }
    message = "The shared dive was not played: " + OneLine(reason);
    return std::nullopt;
}

}  // namespace plunge
