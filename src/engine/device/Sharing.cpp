#include "engine/device/Sharing.h"

#include "engine/trace/Trace.h"

#include <algorithm>

namespace plunge {

namespace {

// A name the player's download folder takes as it is: no folder, no hidden file, nothing a
// shell or a file manager would read as more than a name.
bool IsPlainFileName(std::string_view name) {
    constexpr std::size_t kLongestName = 100;
    if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}

}  // namespace

bool Sharing::CopyText(std::string_view text) {
    _lastError.clear();
    const bool done = PutOnClipboard(std::string(text), _lastError);
    Record("clipboard", {}, text.size(), done);
    return done;
}

bool Sharing::OfferFile(std::string_view fileName, std::string_view mimeType, std::span<const std::uint8_t> bytes) {
    _lastError.clear();
    bool done = false;
    if (!IsPlainFileName(fileName)) {
        _lastError = "not a plain file name, not offered";
    } else {
        done = HandOver(std::string(fileName), std::string(mimeType), bytes, _lastError);
    }
    Record("file", fileName, bytes.size(), done);
    return done;
}

void Sharing::Record(std::string_view what, std::string_view name, std::size_t bytes, bool done) {
    TraceFields fields = {{"what", what}};
    if (!name.empty()) fields.Add("name", name);
    fields.Add("bytes", static_cast<long long>(bytes));
    fields.Add("done", done);
    if (!_lastError.empty()) fields.Add("error", _lastError);
    _trace.Record("share", std::move(fields));
}

}  // namespace plunge
