/*
 * Splits an http or https address into the few parts that decide how it may be used, and answers
 * questions about them. Parse peels the text from the left: scheme, then authority, then user
 * info, then brackets or port, leaving the host. IsWebAddress adds a check of every character to
 * Parse, and IsLoopback works on the host that Parse left.
 */
#include "engine/http/HttpAddress.h"

#include <algorithm>
#include <cctype>

namespace plunge {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // `prefix` must already be lower case, as only `text` is lowered.
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// A dotted quad whose first number is 127.
bool IsLoopbackIpv4(std::string_view host) {
    constexpr int kParts = 4;
    constexpr int kLoopbackNet = 127;
    constexpr int kLargestPart = 255;
    int first = -1;
    for (int part = 0; part < kParts; ++part) {
        const std::size_t dot = host.find('.');
        // A dot must follow each of the first three parts and not the fourth, so "127.1" and
        // "127.0.0.1.5" both fail.
        if ((dot == std::string_view::npos) != (part == kParts - 1)) return false;
        const std::string_view digits = host.substr(0, dot);
        // At most three digits, checked before std::stoi, so the conversion cannot throw.
        const bool number = !digits.empty() && digits.size() <= 3 &&
                            std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!number || std::stoi(std::string(digits)) > kLargestPart) return false;
        if (part == 0) first = std::stoi(std::string(digits));
        host.remove_prefix(dot == std::string_view::npos ? host.size() : dot + 1);
    }
    return first == kLoopbackNet;
}

}  // namespace

std::optional<HttpAddress> HttpAddress::Parse(std::string_view address) {
    HttpAddress parsed;
    std::string_view rest;
    if (StartsWithNoCase(address, kHttps)) {
        parsed.secure = true;
        rest = address.substr(kHttps.size());
    } else if (StartsWithNoCase(address, kHttp)) {
        rest = address.substr(kHttp.size());
    } else {
        return std::nullopt;
    }
    std::string_view authority = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        parsed.hasUserInfo = true;
        authority.remove_prefix(at + 1);
    }
    // An IPv6 host has colons of its own, so the brackets bound it and not the last colon:
    // "[::1]:80" gives "::1".
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parsed.host = authority.substr(1, close - 1);
    } else {
        parsed.host = authority.substr(0, std::min(authority.rfind(':'), authority.size()));
    }
    if (parsed.host.empty()) return std::nullopt;
    return parsed;
}

bool HttpAddress::IsWebAddress(std::string_view address) {
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        // As a signed char, a byte above 0x7F would be negative and count as a control character.
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7F;
    });
    return clean && Parse(address).has_value();
}

std::string HttpAddress::Normalised(std::string_view address) {
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(address);
    return Lower(address.substr(0, schemeEnd)) + std::string(address.substr(schemeEnd));
}

bool HttpAddress::IsLoopback() const {
    const std::string lower = Lower(host);
    return lower == "localhost" || lower == "::1" || IsLoopbackIpv4(lower);
}

}  // namespace plunge
