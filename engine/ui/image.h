// An interface picture: a sprite or a plain colour, optionally filled in part (bars, countdown rings).
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    // Sliced: the sprite's border keeps its size (BorderScale units a texture pixel, shrunk to fit a small
    // rectangle) and the middle stretches, so a rounded panel keeps its corners at any size.
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial Bottom 0, Right 1,
    // Top 2, Left 3.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    // Null draws the colour alone.
    const std::shared_ptr<render::Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<render::Sprite> s) { _sprite = std::move(s); }
    Type GetType() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    // 0..1; used when the type is Filled.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw) { _fillClockwise = cw; }
    // Fits the sprite's proportions inside the rectangle, centred.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    float BorderScale() const { return _borderScale; }
    void SetBorderScale(float unitsPerPixel) { _borderScale = unitsPerPixel; }

    void Emit(const GraphicContext& ctx, render::DrawList& out) const override;

private:
    std::shared_ptr<render::Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _borderScale = 1;
};

}  // namespace engine::ui
