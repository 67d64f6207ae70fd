/*
 * Stores the text before looking for a UiName, so an unnamed label still changes and only the
 * trace record is skipped.
 */
#include "engine/ui/Text.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiName.h"
#include "engine/world/World.h"

namespace plunge {

void Text::SetText(std::string text) {
    _text = std::move(text);
    const UiName* name = GetGameObject().GetComponent<UiName>();
    if (name == nullptr) return;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) trace.Record("text", {{"element", name->Element()}, {"text", _text}});
}

}  // namespace plunge
