#pragma once

#include <string>
#include <string_view>

namespace plunge::test {

// Test-name parts for a case, since test names take only letters, digits and '_'.
// A number: 35.2 is "35_2", -3.7 is "Minus3_7" (a float as its shortest text, the same in every
// build). A text: its letters and digits, each word capitalised ("no state 'B'" is "NoStateB").
std::string ParamName(float value);
std::string ParamName(int value);
std::string ParamName(std::string_view text);

}  // namespace plunge::test
