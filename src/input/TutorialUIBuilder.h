#pragma once

namespace plunge {

class Canvas;
class TutorialUI;
class UserInputHandler;

// Builds the tutorial under a canvas: its object, inactive until an attempt on the first stage,
// and the instruction panel `tutorial.info`, which lets every finger through to the game. Bind
// the tutorial in the container (as itself and IInitializable).
class TutorialUIBuilder {
public:
    static TutorialUI& Build(Canvas& canvas, UserInputHandler& userInputHandler);
};

}  // namespace plunge
