#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace plunge {

// A refused start: a bad flag, file or script line. The message is one line that names what is
// wrong (a line each when a data file has several errors); the program prints it and exits with
// status 2.
class StartError : public std::runtime_error {
public:
    explicit StartError(const std::string& message) : std::runtime_error(message) {}
    explicit StartError(const std::vector<std::string>& lines) : std::runtime_error(Joined(lines)) {}

private:
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string message;
        for (const std::string& line : lines) message += (message.empty() ? "" : "\n") + line;
        return message;
    }
};

}  // namespace plunge
