#pragma once

#include "engine/scene/Component.h"

namespace plunge {

class Text;

// A "FLIP +n" label that grows with the count, rises, fades and destroys its own object.
class FlipText : public Component {
public:
    FlipText(Text& text, Text& outerText) : _text(&text), _outerText(&outerText) {}

    // Once per label object.
    void EffectText(int cnt);

    void RemapReferences(const CloneMap& map) override;

private:
    Text* _text;
    Text* _outerText;
};

}  // namespace plunge
