#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plunge {

// The parts of an http:// or https:// address that requests and setting checks look at.
// Schemes are case-insensitive: "HTTPS://host" is read, and sent, as "https://host".
struct HttpAddress {
    bool secure = false;       // https
    std::string host;          // without user, port or IPv6 brackets
    bool hasUserInfo = false;  // user[:password]@ before the host: a key in the address

    // nullopt unless `address` starts with http:// or https:// (any case) and names a host.
    static std::optional<HttpAddress> Parse(std::string_view address);
    // Parses, and has no spaces or control characters: nothing a request line could not carry.
    static bool IsWebAddress(std::string_view address);
    // `address` with its scheme in lower case, the rest as given.
    static std::string Normalised(std::string_view address);

    // 127.0.0.0/8, ::1 or localhost: plain http never leaves the machine.
    bool IsLoopback() const;
    // Whether a key may travel to it: https, or any scheme to a loopback host.
    bool MayCarryKey() const { return secure || IsLoopback(); }
};

}  // namespace plunge
