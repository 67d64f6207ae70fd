#pragma once

namespace plunge {

class Canvas;
class TransitionUI;

// Builds the retry cover (`transition.cover`) over the whole canvas, hidden, with TransitionUI
// on it. Give the canvas a sorting order above every other screen; bind the result in the
// container.
class TransitionUIBuilder {
public:
    static TransitionUI& Build(Canvas& canvas);
};

}  // namespace plunge
