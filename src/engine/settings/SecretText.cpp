/*
 * Describes secret values for messages and listings by their length and at most their first two
 * characters. Start decides whether those characters may be shown, and both DescribeHidden and
 * Masked rely on it. MaskedAddress leaves host and path readable, hiding user info and query.
 */
#include "engine/settings/SecretText.h"

#include <algorithm>

namespace plunge {
namespace {

constexpr size_t Shown = 2;
// Below this, two characters would give away too much of the value.
constexpr size_t ShortestToShow = 8;

std::string Start(std::string_view value) {
    if (value.size() < ShortestToShow) return {};
    const std::string_view start = value.substr(0, Shown);
    // Spaces, control characters and bytes outside ASCII are refused, whether char is signed or
    // not.
    const bool printable = std::all_of(start.begin(), start.end(), [](char c) { return c > ' ' && c < 0x7f; });
    return printable ? std::string(start) : std::string();
}

std::string Characters(size_t count) { return std::to_string(count) + (count == 1 ? " character" : " characters"); }

}  // namespace

std::string DescribeHidden(std::string_view value) {
    std::string text = Characters(value.size());
    const std::string start = Start(value);
    if (!start.empty()) text += " starting with '" + start + "'";
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    if (!value.empty() && (isSpace(value.front()) || isSpace(value.back()))) text += ", with white space at an end";
    return text;
}

// "abcdefghij" gives "ab****** (10 characters)", while "abc" gives "****** (3 characters)".
std::string Masked(std::string_view value) { return Start(value) + "****** (" + Characters(value.size()) + ")"; }

std::string MaskedAddress(std::string_view address) {
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return Masked(address);
    const size_t hostStart = schemeEnd + 3;
    std::string out(address.substr(0, hostStart));
    std::string_view rest = address.substr(hostStart);
    // User info can only stand before the first of these characters, so an @ in the path or query
    // is not taken for its end.
    const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    // The last @ is used, so a password that contains one is hidden whole.
    const size_t at = rest.substr(0, authorityEnd).rfind('@');
    if (at != std::string_view::npos) {
        out += "***@";
        rest.remove_prefix(at + 1);
    }
    // After the scheme, "u:p@host/x?k=1" comes out as "***@host/x?***".
    const size_t query = rest.find('?');
    out += rest.substr(0, query);
    if (query != std::string_view::npos) out += "?***";
    return out;
}

}  // namespace plunge
