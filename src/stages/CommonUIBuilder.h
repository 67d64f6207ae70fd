#pragma once

namespace plunge {

class Canvas;
class CommonUI;

// The strip of mission boxes (`missions.box0`, ...), the goal hint and the map-progress bar
// (`missions.progress`) at the top of the screen, under `canvas`. Call before the scene boots.
class CommonUIBuilder {
public:
    static CommonUI& Build(Canvas& canvas);
};

}  // namespace plunge
