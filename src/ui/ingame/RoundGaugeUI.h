#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <glm/glm.hpp>

namespace plunge {

class ClearingMark;
class GameManager;
class PlayOptions;
class Image;
class RectTransform;
class ResourceManager;
class Text;

// The round power gauge over the finger: a half circle filling with the board's bend, the
// stage's target zone, needles at the current and the previous release, and at the release a
// verdict ("INSANE!!" / "GOOOD!"), a flash, a pop and a fade; once the player has asked to be
// shown the stage, a mark at the release that clears. Power p sits at -180 p degrees about z;
// the three filled images grow clockwise from the needle's rest direction.
class RoundGaugeUI : public Component {
public:
    static constexpr const char* kInsaneText = "INSANE!!";
    static constexpr const char* kGoodText = "GOOOD!";

    // The gauge's parts, set by whoever builds the scene.
    struct Elements {
        Image* mask = nullptr;
        Image* endFit = nullptr;
        Image* lastFit = nullptr;
        Image* gauge = nullptr;
        RectTransform* rect = nullptr;
        Image* onStopScreen = nullptr;
        Image* bg = nullptr;
        Text* reactionText = nullptr;
        Image* clearFit = nullptr;  // the mark of the clearing release; null: none
    };

    explicit RoundGaugeUI(const Elements& elements);

    void Inject(Resolver& resolver) override;

    // Opens the gauge at `pos` (screen pixels) for an attempt with the stage's three powers.
    void Initialize(glm::vec2 pos, float min, float perfect, float max);
    // Every frame of the crouch, with the bend.
    void FillGauge(float percent);
    // At the launch; a second call for the same attempt does nothing.
    void StopFillGauge(float percent);

    void RemapReferences(const CloneMap& map) override;

private:
    static constexpr float kInsaneSize = 0.025f;
    static constexpr float kNeedleLimit = 0.98f;

    // The release's verdict text, or null for none.
    const char* Verdict(float percent) const;
    void ShowVerdict(float percent);
    void PlaceReleaseMark(float percent);
    Sequence BuildReleaseSequence();

    ResourceManager* _resourceManager = nullptr;
    GameManager* _gameManager = nullptr;
    PlayOptions* _playOptions = nullptr;
    const ClearingMark* _clearingMark = nullptr;  // null: built without one
    Image* _mask;
    Image* _endFit;
    Image* _lastFit;
    Image* _gauge;
    RectTransform* _rect;
    Image* _onStopScreen;
    Image* _bg;
    Text* _reactionText;
    Image* _clearFit;
    float _min = 0.0f;
    float _perfect = 0.0f;
    float _max = 0.0f;
    float _insaneSize = kInsaneSize;
    Sequence _seq;
    bool _playOnece = false;
    int _lastTryStage = -1;
    float _lastFitPercent = 0.0f;
};

}  // namespace plunge
