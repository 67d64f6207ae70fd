#pragma once

#include "app/LaunchOptions.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace plunge {

// The flags that take a value (--seed N, --data-dir DIR, ...). CLI11 only splits them off the
// line; each is checked and applied here afterwards, so every one keeps its own message and
// range. A flag offered on several commands (the global ones) keeps one value.
class CommandLineFlags {
public:
    // Offers `name` on `app`; `valueName` is what help shows after it ("N", "DIR").
    void Add(CLI::App& app, std::string_view name, std::string_view valueName, std::string_view help);
    bool Given(std::string_view name) const;
    // Checks each given flag and stores it in `options`; throws StartError naming the flag.
    void Apply(LaunchOptions& options) const;

private:
    struct Flag {
        std::string name;
        std::string value;
        std::vector<CLI::Option*> offers;
    };
    const Flag* Find(std::string_view name) const;

    std::deque<Flag> _flags;  // CLI11 holds pointers to the values: they must not move
};

}  // namespace plunge
