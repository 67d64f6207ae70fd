#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace plunge {

// What the game tells the page around it and hears from it: lines on the browser's console, the
// first drawn frame, a failure, a passing notice, the page's own address, and the page going to
// the background and back.
class WebPage {
public:
    // One line on the console (console.log), as it is.
    static void Log(std::string_view line);
    // The first frame is drawn: the page shows the game.
    static void FirstFrameDrawn();
    // The game cannot go on; the page shows `message`.
    static void Failed(std::string_view message);
    // A one-line notice the page shows for a while and writes on the console; the game goes on.
    static void Notice(std::string_view message);
    // The page's address without its fragment (what a link to it starts with); empty without a page.
    static std::string Address();
    // Gives the page Module.plungeElementCentre(name): where the interface element `name` shows,
    // as fractions of the game's view from its top left ({x, y}), or null; for tests and tools,
    // which tap the game's buttons through it. `centre` answers in those fractions.
    static void OfferElementCentres(std::function<std::optional<glm::vec2>(std::string_view name)> centre);
    // Calls `changed(hidden)` each time the page is hidden or shown, after SDL has heard of it.
    static void OnVisibilityChange(std::function<void(bool hidden)> changed);
};

}  // namespace plunge
