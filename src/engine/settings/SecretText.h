#pragma once

#include <string>
#include <string_view>

namespace plunge {

// How a setting's value may appear in messages and listings: never in full.

/// "12 characters starting with 'ab'" (the start only when long enough and printable).
std::string DescribeHidden(std::string_view value);
/// "ab****** (86 characters)".
std::string Masked(std::string_view value);
/// An address with any user name, password and query hidden: "https://***@host/path?***".
std::string MaskedAddress(std::string_view address);

}  // namespace plunge
