#pragma once

#include "engine/ui/DrawFont.h"
#include "engine/ui/FillArc.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace plunge {

// Everything one drawn frame shows, as plain data gathered from the scene after a logic frame.
// The renderer draws it and knows nothing else of the game; tests can read it without a GPU.
// Text and sprite names are views into the scene's components: they hold until the next logic
// frame runs. Vectors are cleared, not freed, between frames, so a steady frame allocates nothing.

struct DrawCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    // Width over height of the view the projection was made for.
    float aspect = 9.0f / 16.0f;

    bool operator==(const DrawCamera&) const = default;
};

// The light and air of the map on show.
struct DrawEnvironment {
    glm::vec3 skyTop{0.35f, 0.62f, 0.95f};
    glm::vec3 skyBottom{0.80f, 0.92f, 1.0f};
    glm::vec3 fogColor{0.80f, 0.92f, 1.0f};
    float fogStart = 40.0f;  // world units from the eye
    float fogEnd = 160.0f;
    glm::vec3 sunDirection{-0.4f, -0.8f, 0.45f};  // the way the light travels, normalised
    glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    glm::vec3 ambient{0.42f, 0.46f, 0.55f};

    bool operator==(const DrawEnvironment&) const = default;
};

enum class MeshKind { RoundedBox, Sphere, Capsule, Cylinder };

// A pattern the shading lays over a solid's colour, in world units so it keeps its size on any
// box: tiles with grout on the sides, or broad bands across the top (a lawn, a deck); a glow
// is no pattern but a solid lit mostly by its own colour, bright from every side (spray, floats).
enum class MeshPattern { Plain, Tiles, Bands, Glow };

// A solid drawn from a collider: its dimensions before `model` (which holds the object's world
// position, rotation and scale and the collider's centre).
struct DrawMesh {
    std::uint64_t key = 0;  // stable across frames for the same thing, for interpolation
    MeshKind kind = MeshKind::RoundedBox;
    glm::vec3 halfExtents{0.5f};  // rounded box
    float radius = 0.5f;          // sphere, capsule, cylinder; a rounded box's corner radius
    float height = 1.0f;          // capsule (end to end), cylinder
    int axis = 1;                 // capsule, cylinder: 0 x, 1 y, 2 z
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float shine = 0.2f;  // 0 matte .. 1 glossy
    MeshPattern pattern = MeshPattern::Plain;

    bool operator==(const DrawMesh&) const = default;
};

// A patch of water seen from above: a tessellated surface at `center` (the top of the water)
// spanning `size` in x and z. A goal carries a ring: foam and a circle about `ringCenter` between
// the two marks' distances, with the marks themselves drawn as small floats.
struct DrawWater {
    std::uint64_t key = 0;
    glm::vec3 center{0.0f};
    glm::vec2 size{1.0f};
    glm::vec4 color{0.1f, 0.55f, 0.85f, 1.0f};
    glm::vec4 deepColor{0.02f, 0.25f, 0.5f, 1.0f};
    bool goal = false;
    glm::vec3 ringCenter{0.0f};
    float ringRadius = 1.0f;
    float ringWidth = 0.15f;  // across the band, world units; the foam spreads a few widths wider
    glm::vec4 ringColor{1.0f, 0.35f, 0.25f, 1.0f};
    glm::vec4 foamColor{1.0f};
    glm::vec3 marks[2]{};

    bool operator==(const DrawWater&) const = default;
};

// A soft camera-facing quad: one particle.
struct DrawBillboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;  // world units across
    glm::vec4 color{1.0f};
    bool additive = false;

    bool operator==(const DrawBillboard&) const = default;
};

// A sprite lying on its object's XY plane in the world (the shadow on the water).
struct DrawWorldSprite {
    std::uint64_t key = 0;
    std::string_view sprite;
    glm::mat4 model{1.0f};  // the sprite spans -0.5..0.5 in x and y before it
    glm::vec4 color{1.0f};

    bool operator==(const DrawWorldSprite&) const = default;
};

// A line of text on its object's XY plane in the world (the board's height mark).
struct DrawWorldText {
    std::uint64_t key = 0;
    std::string_view text;
    glm::mat4 model{1.0f};
    float size = 1.0f;  // line height in world units
    glm::vec4 color{1.0f};

    bool operator==(const DrawWorldText&) const = default;
};

// A polyline in the world, drawn over the scene (a designer's flight path).
struct DrawPath {
    std::vector<glm::vec3> points;
    glm::vec4 color{1.0f};
    float width = 4.0f;  // pixels

    bool operator==(const DrawPath&) const = default;
};

// One element of the interface layer, in screen pixels (origin bottom left), in drawing order.
struct DrawUiElement {
    enum class Kind { Image, Text };
    std::uint64_t key = 0;  // the component drawn, stable across frames (a particle: its system)
    Kind kind = Kind::Image;
    UiRect rect;
    float rotationDegrees = 0.0f;  // about the rectangle's pivot
    glm::vec2 pivot{0.5f};
    glm::vec4 color{1.0f};
    // Image: a sprite name (empty for a plain rectangle) and the wedge its radial fill covers.
    std::string_view sprite;
    bool filled = false;
    FillArc arc;
    // Text.
    std::string_view text;
    float fontPixels = 48.0f;  // line height on screen
    TextAlignment alignment = TextAlignment::MiddleCenter;
    DrawFont font = DrawFont::Label;

    bool operator==(const DrawUiElement&) const = default;
};

struct DrawFrame {
    glm::ivec2 screen{1080, 1920};  // the size in pixels the interface and camera were laid out for
    double time = 0.0;              // game time in seconds, for what moves by itself (waves)
    DrawCamera camera;
    DrawEnvironment environment;
    std::vector<DrawMesh> meshes;
    // See-through solids (a ghost figure): drawn over the rest of the world with their colour's
    // alpha, as one layer, so where their parts overlap they are no more opaque.
    std::vector<DrawMesh> ghosts;
    std::vector<DrawWater> waters;
    std::vector<DrawBillboard> billboards;
    std::vector<DrawWorldSprite> sprites;
    std::vector<DrawWorldText> labels;
    std::vector<DrawPath> paths;
    std::vector<DrawUiElement> interface;

    void Clear() {
        meshes.clear();
        ghosts.clear();
        waters.clear();
        billboards.clear();
        sprites.clear();
        labels.clear();
        paths.clear();
        interface.clear();
    }

    // Equal frames draw the same picture.
    bool operator==(const DrawFrame&) const = default;
};

}  // namespace plunge
