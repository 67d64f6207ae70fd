#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <glm/vec4.hpp>
#include <string>

namespace plunge {

class Image;
class Text;

// One mission box: the title, the score against its target, and a mark popping in at the end.
class MissionBoxUI : public Component {
public:
    static constexpr glm::vec4 kDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kSuccessColor{28.0f / 255.0f, 244.0f / 255.0f, 58.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 kFailColor{242.0f / 255.0f, 72.0f / 255.0f, 44.0f / 255.0f, 1.0f};

    // Set in the scene.
    void Setup(Text& title, Text& score, Image& succesImage, Image& failImage);

    void Initialize(const std::string& title, int score);
    void DrawScore(int score);
    void DrawDefault();
    void DrawSucces();
    void DrawFail();

private:
    void PopMark(Image& mark, const glm::vec4& color);

    Text* _title = nullptr;
    Text* _score = nullptr;
    Image* _succesImage = nullptr;
    Image* _failImage = nullptr;
    glm::vec4 _defaultColor = kDefaultColor;
    glm::vec4 _successColor = kSuccessColor;
    glm::vec4 _failColor = kFailColor;
    int _targetScore = 0;
    Sequence _markTween;
};

}  // namespace plunge
