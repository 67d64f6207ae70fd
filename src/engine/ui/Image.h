#pragma once

#include "engine/ui/FillArc.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/FillOrigin.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageType.h"
#include "engine/ui/Sprite.h"

namespace plunge {

// An interface picture: a sprite tinted by the colour, whole or, as a filled image, the wedge that
// its radial fill covers. A raycast target by default.
class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(Sprite sprite) : Graphic(true), _sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    // Sizes the rectangle to the sprite's native pixel size (nothing without a sprite).
    void SetNativeSize();

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod Method() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1 of the method's full sweep; clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin Origin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    // The wedge drawn now: the whole turn for a simple image.
    FillArc Arc() const;

private:
    Sprite _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
};

}  // namespace plunge
