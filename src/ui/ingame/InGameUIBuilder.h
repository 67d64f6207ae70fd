#pragma once

namespace plunge {

class Canvas;
class InGameUI;

// Builds the in-game layer under a canvas: the flip anchor, the entry badges, the smash badge,
// the power gauge and the retry button (its click bound to OnClickRetry), and wires InGameUI on
// the layer's object. The layer starts hidden; bind the result in the container.
class InGameUIBuilder {
public:
    static InGameUI& Build(Canvas& canvas);
};

}  // namespace plunge
