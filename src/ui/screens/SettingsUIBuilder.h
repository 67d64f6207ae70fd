#pragma once

namespace plunge {

class RectTransform;
class SettingsUI;

// Builds the settings panel under `parent`, hidden, over a backdrop that dims the screen and takes
// every finger (`settings`, the object SettingsUI is on): the switch rows `settings.sound`,
// `settings.haptic`, `settings.tapMode`, `settings.slowSpeed`, `settings.reducedMotion` and
// `settings.ghost`, each with its "On", "Off" and "Slide" children (`settings.sound.on`,
// `settings.sound.off`, ...), the step row `settings.hapticStrength` with its value
// (`settings.hapticStrength.value`), and `settings.close`. Bind the result in the container (as
// itself and IInitializable).
class SettingsUIBuilder {
public:
    static SettingsUI& Build(RectTransform& parent);
};

}  // namespace plunge
