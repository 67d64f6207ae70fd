#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plunge {

struct Replay;

// A dive as a link: `BASE#dive=TEXT`, TEXT the replay in base64url. BASE is the page's own
// address in the browser, the `share_url` deployment setting on the desktop, else `plunge:`.
// The fragment never reaches a server, so sharing needs none.
class DiveLink {
public:
    static constexpr std::string_view kFragment = "#dive=";
    // What a link starts with when no address is known.
    static constexpr std::string_view kPlainBase = "plunge:";
    // A replay is a few dozen bytes; a link far longer is no dive of this game.
    static constexpr std::size_t kLongestText = 16 * 1024;

    // The link to `text` (the replay's base64url) from `base`, whose own fragment is dropped;
    // an empty base gives kPlainBase.
    static std::string Make(std::string_view base, std::string_view text);
    // The link to `dive` (its bytes in base64url) from `base`.
    static std::string To(const Replay& dive, std::string_view base);

    // The base64url text of a link (or of a fragment, or the bare text): none, with `error` saying
    // why in one line that quotes none of it, when it is empty, too long or holds anything but
    // base64url's letters.
    static std::optional<std::string> Text(std::string_view link, std::string& error);
};

}  // namespace plunge
