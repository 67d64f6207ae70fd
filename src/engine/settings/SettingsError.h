#pragma once

#include <stdexcept>

namespace plunge {

// A deployment setting or config file that stops the start; the message is one line that names
// the setting or the file and field, and never holds a value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace plunge
