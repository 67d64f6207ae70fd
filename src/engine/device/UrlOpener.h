#pragma once

#include <string>
#include <string_view>

namespace plunge {

class Trace;

// Opens a web address in the device's browser. Every request goes to the trace as `open_url`
// {url, opened}; only http and https addresses are handed on, since a file: or custom scheme
// could run something on the player's machine. The platform's backend does the opening.
class UrlOpener {
public:
    explicit UrlOpener(Trace& trace) : _trace(trace) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was handed to the browser.
    bool Open(std::string_view url);

    // The last refusal or failure, for the log; empty when none.
    const std::string& LastError() const { return _lastError; }

protected:
    // Hands a web address to the browser; on failure returns false and says why in `error`.
    virtual bool Launch(const std::string& url, std::string& error) = 0;

private:
    Trace& _trace;
    std::string _lastError;
};

}  // namespace plunge
