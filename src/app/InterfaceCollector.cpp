/*
 * Flattens the live interface tree into a list of draw elements. Each Collect finds the shown
 * canvases among the scene's roots, sorts them, and walks each tree depth first, turning images,
 * texts and particles into elements. List order is paint order, so the walk decides what covers
 * what. The canvas list is a member only to reuse its memory between calls.
 */
#include "app/InterfaceCollector.h"

#include "app/DrawKey.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace plunge {

InterfaceCollector::InterfaceCollector(const Scene& scene) : _scene(&scene) { _canvases.reserve(kCanvasesReserved); }

// The caller clears the list; elements already in it stay in front of the new ones.
void InterfaceCollector::Collect(std::vector<DrawUiElement>& elements) {
    CollectCanvases();
    for (const Canvas* canvas : _canvases) CollectObject(canvas->GetGameObject(), elements);
}

void InterfaceCollector::CollectCanvases() {
    _canvases.clear();
    // Only root objects are searched, so a canvas nested under another is walked as part of its
    // root and its own sorting order has no effect.
    for (const auto& root : _scene->Roots()) {
        if (root->IsDestroyed() || !root->ActiveInHierarchy()) continue;
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled()) _canvases.push_back(canvas);
    }
    // Insertion sort, lowest order first: stable, and free of allocation for a few canvases.
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        // The strict comparison keeps equal orders in root order: A(1), B(0), C(1) becomes B, A,
        // C.
        for (std::size_t j = i; j > 0 && _canvases[j - 1]->SortingOrder() > _canvases[j]->SortingOrder(); --j) {
            std::swap(_canvases[j - 1], _canvases[j]);
        }
    }
}

void InterfaceCollector::CollectObject(const GameObject& object, std::vector<DrawUiElement>& elements) {
    // A hidden or destroyed object takes its whole subtree with it, whereas a disabled component
    // below skips only itself.
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            AddImage(*image, elements);
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            AddText(*text, elements);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
            AddParticles(*particles, elements);
        }
    }
    // Children follow the object's own components, so they are drawn over their parent.
    for (const auto& child : object.Children()) CollectObject(*child, elements);
}

// Leaves the element untouched when it returns false, and the callers then add nothing.
bool InterfaceCollector::Place(const RectTransform* rect, DrawUiElement& element) {
    if (rect == nullptr) return false;
    const Transform& transform = rect->GetTransform();
    const UiRect local = rect->Rect();
    const glm::vec2 scale(transform.LossyScale());
    glm::vec2 min = glm::vec2(transform.Position()) + local.min * scale;
    glm::vec2 size = local.size * scale;
    glm::vec2 pivot = rect->Pivot();
    // A mirrored element keeps a positive size; its pivot stays where it was.
    for (int axis = 0; axis < 2; ++axis) {
        if (size[axis] >= 0.0f) continue;
        // With min 100, size -40 and pivot 0.25 the pivot point is at 90. After the flip min is
        // 60, size 40 and pivot 0.75, which is still 90.
        min[axis] += size[axis];
        size[axis] = -size[axis];
        pivot[axis] = 1.0f - pivot[axis];
    }
    element.rect = UiRect{min, size};
    element.pivot = pivot;
    // The turn is read from where the rotated x axis points on screen: a quarter turn sends it to
    // (0, 1), giving 90 degrees.
    const glm::vec3 right = transform.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    element.rotationDegrees = glm::degrees(std::atan2(right.y, right.x));
    return true;
}

void InterfaceCollector::AddImage(const Image& image, std::vector<DrawUiElement>& elements) {
    DrawUiElement element;
    if (!Place(image.Rect(), element)) return;
    element.key = DrawKeyOf(&image);
    element.kind = DrawUiElement::Kind::Image;
    element.color = image.Color();
    element.sprite = image.GetSprite().name;
    element.filled = image.Type() == ImageType::Filled;
    element.arc = image.Arc();
    elements.push_back(element);
}

void InterfaceCollector::AddText(const Text& text, std::vector<DrawUiElement>& elements) {
    DrawUiElement element;
    if (!Place(text.Rect(), element)) return;
    element.key = DrawKeyOf(&text);
    element.kind = DrawUiElement::Kind::Text;
    element.color = text.Color();
    element.text = text.GetText();
    // The absolute value keeps mirrored text at a positive size: font size 24 at a y scale of -0.5
    // gives 12 pixels.
    element.fontPixels = static_cast<float>(text.FontSize()) * std::abs(text.GetTransform().LossyScale().y);
    element.alignment = text.Alignment();
    element.font = text.Font();
    elements.push_back(element);
}

void InterfaceCollector::AddParticles(const ParticleSystem& particles, std::vector<DrawUiElement>& elements) {
    const glm::mat4 toScreen = particles.SimulationToWorld();
    // The length of the matrix's first column is its x scale, used for both sides, so particles
    // stay square under uneven scaling.
    const float scale = glm::length(glm::vec3(toScreen[0]));
    for (const Particle& particle : particles.Particles()) {
        DrawUiElement element;
        // The key comes from the system, so its particles share one.
        element.key = DrawKeyOf(&particles);
        element.kind = DrawUiElement::Kind::Image;
        const float size = particle.size * scale;
        const glm::vec2 centre(toScreen * glm::vec4(particle.position, 1.0f));
        // The position is the particle's centre, while the rectangle starts at its minimum corner:
        // size 10 at (50, 50) starts at (45, 45).
        element.rect = UiRect{centre - glm::vec2(size * 0.5f), glm::vec2(size)};
        element.color = particle.color;
        element.sprite = kParticleSprite;
        elements.push_back(element);
    }
}

}  // namespace plunge
