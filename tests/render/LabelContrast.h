#pragma once

#include "render/GamePicture.h"

#include <glm/glm.hpp>
#include <optional>

namespace plunge::test {

// How well a drawn label reads, as the web's accessibility guidelines measure it: the contrast
// ratio (L1 + 0.05) / (L2 + 0.05) of relative luminances between the label's ink and what lies
// around its strokes: the label's own outline where it has one, else what is drawn beneath it
// (a soft drop shadow neither helps nor counts).
class LabelContrast {
public:
    // The least ratio a label may have.
    static constexpr double kLeast = 4.5;

    // WCAG relative luminance of an sRGB colour in bytes, 0..1.
    static double Luminance(glm::ivec3 color);
    static double Ratio(glm::ivec3 a, glm::ivec3 b);

    // The colour to draw a label of `color` in a second time, each channel at the far end from
    // its own, so that the pixels of its ink change the most between the two pictures.
    static glm::vec4 Recoloured(glm::vec4 color);

    // The label in `rect` of `picture`; `recoloured` is the same picture with the label drawn in
    // Recoloured(its colour), `beneath` the picture without it. Its ink is where the first two
    // differ most (whatever lies over it; its outline, in a share of its colour, differs less);
    // the ratio that nine in ten of the pixels a little way off its strokes reach against the
    // ink, or nullopt when too little of it shows to judge.
    static std::optional<double> Of(const GamePicture& picture, const GamePicture& recoloured, const GamePicture& beneath,
                                    const UiRect& rect);
};

}  // namespace plunge::test
