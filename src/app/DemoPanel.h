#pragma once

#include "engine/scene/Component.h"

namespace plunge {

class Button;
class GameObject;
class Text;

// The demo's interface: a button that counts its presses on a label, and a banner that shows
// itself a few seconds in, so scripts have something to tap and to wait for.
class DemoPanel : public Component {
public:
    static constexpr float kBannerSeconds = 3.0f;

    DemoPanel(Button& button, Text& label, GameObject& banner) : _button(&button), _label(&label), _banner(&banner) {}

protected:
    void Awake() override;
    void Start() override;

private:
    Button* _button;
    Text* _label;
    GameObject* _banner;
    int _presses = 0;
};

}  // namespace plunge
