#pragma once

namespace plunge {

class Canvas;
class ResultUI;
class SettingsUI;

// Builds the result screen under a canvas: backdrop, fanfare, the success panel
// (`result.success` with `result.next`) and the fail panel (`result.fail` with `result.retry`
// and `result.skip`), each with `result.replay` and `result.share` (drawn under the panel, at
// the bottom right), the buttons bound to ResultUI, and on the backdrop `result.settings`, which
// opens the settings panel, built after the screen on the same canvas, over them. The screen
// starts hidden; bind both components in the container (each as itself and IInitializable).
class ResultUIBuilder {
public:
    struct Built {
        ResultUI& resultUI;
        SettingsUI& settingsUI;
    };

    static Built Build(Canvas& canvas);
};

}  // namespace plunge
