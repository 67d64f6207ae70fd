/*
 * Builds links from a replay's bytes and takes the text back out of them. Text checks only length
 * and letters; it does not decode the replay.
 */
#include "app/DiveLink.h"

#include "app/ReplayFile.h"

#include <algorithm>

namespace plunge {

namespace {

bool IsBase64UrlLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string DiveLink::Make(std::string_view base, std::string_view text) {
    // Without a '#', find gives npos and substr keeps the whole base.
    base = base.substr(0, base.find('#'));
    std::string link(base.empty() ? kPlainBase : base);
    link += kFragment;
    link += text;
    return link;
}

std::string DiveLink::To(const Replay& dive, std::string_view base) { return Make(base, ToBase64Url(EncodeReplay(dive))); }

std::optional<std::string> DiveLink::Text(std::string_view link, std::string& error) {
    // Three forms are taken: a whole link, "dive=TEXT" without its '#', and the bare text. The
    // second cannot be mistaken for the third, since '=' is not a base64url letter here.
    if (const std::size_t at = link.find(kFragment); at != std::string_view::npos) {
        link.remove_prefix(at + kFragment.size());
    } else if (link.starts_with(kFragment.substr(1))) {
        link.remove_prefix(kFragment.size() - 1);
    }
    if (link.empty()) {
        error = "the link holds no dive";
    } else if (link.size() > kLongestText) {
        error = "the link is " + std::to_string(link.size()) + " characters long, far more than a dive takes";
    } else if (!std::all_of(link.begin(), link.end(), IsBase64UrlLetter)) {
        error = "the link is damaged (a character that is not base64url)";
    } else {
        return std::string(link);
    }
    return std::nullopt;
}

}  // namespace plunge
