#include "engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <string>
#include <utility>

namespace plunge {

namespace {

EM_JS(void, plunge_console_log, (const char* line, int length), {
    console.log(UTF8ToString(line, length));
});

EM_JS(void, plunge_first_frame, (), {
    if (Module.plungeFirstFrame) Module.plungeFirstFrame();
});

EM_JS(void, plunge_failed, (const char* message, int length), {
    if (Module.plungeFailed) Module.plungeFailed(UTF8ToString(message, length));
});

EM_JS(void, plunge_notice, (const char* message, int length), {
    if (Module.plungeNotice) Module.plungeNotice(UTF8ToString(message, length));
});

// The page's own address as it is now, with no fragment, written into `out` when it fits
// (with its terminating zero); returns its length in bytes.
EM_JS(int, plunge_address, (char* out, int capacity), {
    var address = typeof location === "undefined" ? "" : location.href.split("#")[0];
    var length = lengthBytesUTF8(address);
    if (length < capacity) stringToUTF8(address, out, capacity);
    return length;
});

// The name goes on the stack for the call; the answer comes back in two floats beside it.
EM_JS(void, plunge_offer_element_centres, (), {
    Module.plungeElementCentre = function(name) {
        var top = stackSave();
        try {
            var out = stackAlloc(8);
            if (!_plunge_element_centre(allocateUTF8OnStack(name), out)) return null;
            return { x: HEAPF32[out >> 2], y: HEAPF32[(out >> 2) + 1] };
        } finally {
            stackRestore(top);
        }
    };
});

std::function<std::optional<glm::vec2>(std::string_view)>& ElementCentres() {
    static std::function<std::optional<glm::vec2>(std::string_view)> centres;
    return centres;
}

std::function<void(bool)>& VisibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (VisibilityHandler()) VisibilityHandler()(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int plunge_element_centre(const char* name, float* out) {
    const std::optional<glm::vec2> centre = ElementCentres() ? ElementCentres()(name) : std::nullopt;
    if (!centre) return 0;
    out[0] = centre->x;
    out[1] = centre->y;
    return 1;
}

void WebPage::Log(std::string_view line) { plunge_console_log(line.data(), static_cast<int>(line.size())); }

void WebPage::FirstFrameDrawn() { plunge_first_frame(); }

void WebPage::Failed(std::string_view message) { plunge_failed(message.data(), static_cast<int>(message.size())); }

void WebPage::Notice(std::string_view message) { plunge_notice(message.data(), static_cast<int>(message.size())); }

std::string WebPage::Address() {
    std::string address(plunge_address(nullptr, 0), '\0');
    plunge_address(address.data(), static_cast<int>(address.size()) + 1);
    return address;
}

void WebPage::OfferElementCentres(std::function<std::optional<glm::vec2>(std::string_view name)> centre) {
    ElementCentres() = std::move(centre);
    plunge_offer_element_centres();
}

void WebPage::OnVisibilityChange(std::function<void(bool hidden)> changed) {
    VisibilityHandler() = std::move(changed);
    // Listeners run in the order they were added: SDL's, added with its window, has queued its
    // event by the time this one runs.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
}

}  // namespace plunge
