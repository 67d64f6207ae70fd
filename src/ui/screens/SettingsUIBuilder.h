#pragma once

namespace plunge {

class RectTransform;
class SettingsUI;

// Builds the settings panel under `parent`, hidden: the rows `settings.sound` and
// `settings.haptic`, each with its "On", "Off" and "Slide" children (`settings.sound.on`,
// `settings.sound.off`, ...), and `settings.close`, bound to SettingsUI on the panel's object
// (`settings`). Bind the result in the container (as itself and IInitializable).
class SettingsUIBuilder {
public:
    static SettingsUI& Build(RectTransform& parent);
};

}  // namespace plunge
