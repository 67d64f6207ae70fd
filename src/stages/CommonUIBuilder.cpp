/*
 * Builds the mission boxes, progress bar and goal hint under one root and hands them to a
 * CommonUI. Each helper creates its elements first and then passes them to the owning component's
 * Setup, so a component receives finished parts. Boxes and hint start hidden, and the lobby
 * handling in CommonUI decides what appears. Rows are offsets from the top edge with y pointing
 * up, so lower rows have more negative values.
 */
#include "stages/CommonUIBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiName.h"
#include "stages/CommonUI.h"
#include "stages/MapProgressUI.h"
#include "stages/MissionBoxUI.h"
#include "stages/StageCatalogueFile.h"

#include <string>

namespace plunge {

namespace {

// Reference pixels of the 1080 x 1920 layout.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBoxSize{300.0f, 150.0f};
// Leaves a gap of 30 between boxes 300 wide. Three of them span 2 * 330 + 300 = 960, inside the
// 1080 layout; a wider box or spacing has to keep within that.
constexpr float kBoxSpacing = 330.0f;
constexpr float kBoxRow = -330.0f;
constexpr float kBarRow = -170.0f;
constexpr glm::vec2 kBarSize{605.0f, 34.0f};
constexpr glm::vec2 kMarkSize{64.0f, 64.0f};
// Dark enough over any sky or scenery that white, the success green and the fail red all read
// on it at 4.5:1 or better.
constexpr glm::vec4 kBoxColor{0.02f, 0.03f, 0.08f, 0.9f};
// Raised 50 from the bar's centre, a plate 64 high ends at 50 - 32 = 18, just above the bar's
// upper edge at 17.
constexpr glm::vec2 kStagePlateSize{140.0f, 64.0f};
constexpr glm::vec4 kBarBack{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 kBarFill{1.0f, 0.82f, 0.2f, 1.0f};
constexpr glm::vec4 kSuccessMark{0.11f, 0.96f, 0.23f, 1.0f};
constexpr glm::vec4 kFailMark{0.95f, 0.28f, 0.17f, 1.0f};

Image& AddImage(RectTransform& rect, glm::vec4 color) {
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// The renderer finds a named sprite's picture; the mark's colour tints it.
Sprite MarkSprite(const char* name) {
    Sprite sprite;
    sprite.name = name;
    sprite.size = kMarkSize;
    return sprite;
}

Text& AddText(RectTransform& parent, const std::string& name, glm::vec2 position, int fontSize) {
    RectTransform& rect = UiFactory::CreateElement(parent, name, glm::vec2(0.5f), position, {280.0f, 60.0f});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    return text;
}

MissionBoxUI& BuildBox(RectTransform& root, int index, int count) {
    // Centres the row on the middle of the screen for any count: three boxes land at -330, 0 and
    // 330, two at -165 and 165.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * kBoxSpacing;
    RectTransform& box = UiFactory::CreateElement(root, "Box" + std::to_string(index), kTop, {x, kBoxRow}, kBoxSize);
    AddImage(box, kBoxColor);
    // Carries the same zero-based index that CommonUI::DrawMissionBox takes.
    box.GetGameObject().AddComponent<UiName>("missions.box" + std::to_string(index));
    Text& title = AddText(box, "Title", {0.0f, 35.0f}, 40);
    Text& score = AddText(box, "Score", {0.0f, -30.0f}, 52);
    // Both marks share the box's upper right corner, so no more than one should be visible at a
    // time.
    Image& success = AddImage(UiFactory::CreateElement(box, "Success", {1.0f, 1.0f}, {0.0f, 0.0f}, kMarkSize), kSuccessMark);
    Image& fail = AddImage(UiFactory::CreateElement(box, "Fail", {1.0f, 1.0f}, {0.0f, 0.0f}, kMarkSize), kFailMark);
    success.SetSprite(MarkSprite("missions.success"));
    fail.SetSprite(MarkSprite("missions.fail"));
    // Neither mark shows until a result is drawn.
    success.GetGameObject().SetActive(false);
    fail.GetGameObject().SetActive(false);
    MissionBoxUI& boxUI = box.GetGameObject().AddComponent<MissionBoxUI>();
    boxUI.Setup(title, score, success, fail);
    // Hidden until a stage with a mission for this box is drawn.
    box.GetGameObject().SetActive(false);
    return boxUI;
}

MapProgressUI& BuildBar(RectTransform& root) {
    RectTransform& bar = UiFactory::CreateElement(root, "MapProgress", kTop, {0.0f, kBarRow}, kBarSize);
    AddImage(bar, kBarBack);
    bar.GetGameObject().AddComponent<UiName>("missions.progress");
    // The stage number sits above the bar on a plate of its own, so it reads over any sky.
    RectTransform& plate = UiFactory::CreateElement(bar, "StagePlate", glm::vec2(0.5f), {0.0f, 50.0f}, kStagePlateSize);
    AddImage(plate, kBoxColor);
    Text& stage = AddText(plate, "Stage", {0.0f, 0.0f}, 44);
    // Grows from the bar's left end.
    RectTransform& gauge = UiFactory::CreateElement(bar, "Gauge", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kBarSize.y});
    // The gauge starts with no width, so the bar looks empty until progress is drawn.
    AddImage(gauge, kBarFill);
    // Marks the end the gauge grows toward; at 80 high it stands out above and below the 34 high
    // bar.
    RectTransform& medal = UiFactory::CreateElement(bar, "Medal", {1.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    AddImage(medal, kBarFill);
    MapProgressUI& progress = bar.GetGameObject().AddComponent<MapProgressUI>();
    progress.Setup(stage, gauge, medal);
    return progress;
}

}  // namespace

CommonUI& CommonUIBuilder::Build(Canvas& canvas) {
    // Has the full size of the reference layout, so the children's offsets can be given directly
    // in its pixels.
    RectTransform& root = UiFactory::CreateElement(canvas.Rect(), "CommonUI", glm::vec2(0.5f), glm::vec2(0.0f), {1080.0f, 1920.0f});
    std::vector<MissionBoxUI*> boxes;
    // Added from left to right, the order in which CommonUI pairs boxes with a stage's missions.
    for (int i = 0; i < StageCatalogueFile::kMissionBoxes; ++i) boxes.push_back(&BuildBox(root, i, StageCatalogueFile::kMissionBoxes));
    RectTransform& hint = UiFactory::CreateElement(root, "GoalTutorial", kTop, {0.0f, -520.0f}, {600.0f, 90.0f});
    AddImage(hint, kBoxColor);
    AddText(hint, "Text", {0.0f, 0.0f}, 40).SetText("CLEAR THE MISSIONS!");
    // Stays hidden until the lobby of one of CommonUI's goal-hint stages.
    hint.GetGameObject().SetActive(false);
    MapProgressUI& progress = BuildBar(root);
    CommonUI& common = root.GetGameObject().AddComponent<CommonUI>();
    // Only the list of pointers moves; the boxes themselves remain components of their game
    // objects.
    common.Setup(std::move(boxes), &hint, progress);
    return common;
}

}  // namespace plunge
