#pragma once

#include <stdexcept>
#include <string>

namespace plunge {

// A refused start: a bad flag, file or script line. The message is one line that names what is
// wrong; the program prints it and exits with status 2.
class StartError : public std::runtime_error {
public:
    explicit StartError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace plunge
