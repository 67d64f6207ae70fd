#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plunge {

class Trace;

// Hands what the player shares to the device: a line of text onto the clipboard, a file's bytes
// to the player (the browser's download). Every request goes to the trace as `share` {what,
// bytes, done}, never with its content. A new backend implements PutOnClipboard and, where the
// platform can hand a file to the player, HandOver. Main thread only.
class Sharing {
public:
    explicit Sharing(Trace& trace) : _trace(trace) {}
    virtual ~Sharing() = default;
    Sharing(const Sharing&) = delete;
    Sharing& operator=(const Sharing&) = delete;

    // True when the text was handed to the clipboard (a browser may still refuse it later, and
    // then falls back on its own).
    bool CopyText(std::string_view text);
    // Offers `bytes` as a file named `fileName` (a plain name, no folder) of type `mimeType`;
    // true when the platform took them.
    bool OfferFile(std::string_view fileName, std::string_view mimeType, std::span<const std::uint8_t> bytes);

    // The last refusal or failure, for the log; empty when none.
    const std::string& LastError() const { return _lastError; }

protected:
    // On failure return false and say why in `error`.
    virtual bool PutOnClipboard(const std::string& text, std::string& error) = 0;
    virtual bool HandOver(const std::string& fileName, const std::string& mimeType,
                          std::span<const std::uint8_t> bytes, std::string& error) = 0;

private:
    void Record(std::string_view what, std::string_view name, std::size_t bytes, bool done);

    Trace& _trace;
    std::string _lastError;
};

}  // namespace plunge
