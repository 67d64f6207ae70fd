#pragma once

#include <string>
#include <string_view>

namespace plunge {

class Trace;

// Opens a web address in the desktop's browser. Every request goes to the trace as `open_url`
// {url, opened}; only http and https addresses are opened, since a file: or custom scheme
// could run something on the player's machine. Headless, nothing is opened.
class UrlOpener {
public:
    enum class Mode { Headless, Desktop };

    UrlOpener(Trace& trace, Mode mode) : _trace(trace), _mode(mode) {}

    // True when the address was handed to the desktop.
    bool Open(std::string_view url);

    // The last refusal or failure, for the log; empty when none.
    const std::string& LastError() const { return _lastError; }

private:
    Trace& _trace;
    Mode _mode;
    std::string _lastError;
};

}  // namespace plunge
