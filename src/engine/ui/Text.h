#pragma once

#include "engine/ui/DrawFont.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

#include <string>

namespace plunge {

// An interface label. Not a raycast target by default, so labels over the play field do not
// swallow fingers. Setting the text of a named element records `text` {element, text} in the
// trace, every time, equal text included.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string text) : Graphic(false), _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // In reference pixels.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    DrawFont Font() const { return _font; }
    void SetFont(DrawFont font) { _font = font; }

private:
    static constexpr int kDefaultFontSize = 48;

    std::string _text;
    int _fontSize = kDefaultFontSize;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    DrawFont _font = DrawFont::Label;
};

}  // namespace plunge
