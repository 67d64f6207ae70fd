#pragma once

#include "engine/render/DrawFrame.h"

#include <vector>

namespace plunge {

class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Scene;
class Text;

// The interface layer as draw data: every shown canvas, lowest sorting order first (the later
// canvas of equal order on top, as the hit test sees them), and in each its shown images,
// texts and interface particles in scene order, placed in screen pixels.
class InterfaceCollector {
public:
    explicit InterfaceCollector(const Scene& scene);

    // Appends to `elements`; allocates nothing once the vectors have grown.
    void Collect(std::vector<DrawUiElement>& elements);

    // A soft round dot, for the particles that fly on the interface (the gauge's sparks).
    static constexpr const char* kParticleSprite = "particle";

private:
    static constexpr std::size_t kCanvasesReserved = 16;

    void CollectCanvases();
    static void CollectObject(const GameObject& object, std::vector<DrawUiElement>& elements);
    static void AddImage(const Image& image, std::vector<DrawUiElement>& elements);
    static void AddText(const Text& text, std::vector<DrawUiElement>& elements);
    static void AddParticles(const ParticleSystem& particles, std::vector<DrawUiElement>& elements);
    // The element's rectangle, pivot and turn, from its placement; false without a rectangle.
    static bool Place(const RectTransform* rect, DrawUiElement& element);

    const Scene* _scene;
    std::vector<const Canvas*> _canvases;
};

}  // namespace plunge
