/*
 * Passes text and files to hooks the page sets on Module, and turns a missing hook into a false
 * return with a reason in `error`. A true return means only that the hook was called: how the page
 * fared with it does not come back.
 */
#include "engine/platform/web/WebSharing.h"

#include <emscripten/emscripten.h>

namespace plunge {

namespace {

// UTF8ToString reads at most `length` bytes but still stops at a zero byte, so text with one
// inside is cut there.
EM_JS(int, plunge_copy_text, (const char* text, int length), {
    if (!Module.plungeCopy) return 0;
    Module.plungeCopy(UTF8ToString(text, length));
    return 1;
});

// The bytes are copied out of the heap: the page keeps them after the call returns.
EM_JS(int, plunge_offer_file, (const char* name, const char* type, const unsigned char* bytes, int length), {
    if (!Module.plungeOffer) return 0;
    Module.plungeOffer(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + length));
    return 1;
});

constexpr const char* kNoPage = "no page around the game";

}  // namespace

bool WebSharing::PutOnClipboard(const std::string& text, std::string& error) {
    if (plunge_copy_text(text.data(), static_cast<int>(text.size())) != 0) return true;
    error = kNoPage;
    return false;
}

bool WebSharing::HandOver(const std::string& fileName, const std::string& mimeType, std::span<const std::uint8_t> bytes,
                          std::string& error) {
    if (plunge_offer_file(fileName.c_str(), mimeType.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0) {
        return true;
    }
    error = kNoPage;
    return false;
}

}  // namespace plunge
