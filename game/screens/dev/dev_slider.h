// A horizontal slider for the developer screens: press or drag along its track to pick a value.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/platform/pointer_handlers.h"
#include "engine/ui/rect_node.h"

namespace game::screens {

class DevSlider final : public engine::Component,
                        public engine::platform::IPointerDownHandler,
                        public engine::platform::IDragHandler {
public:
    struct Def {
        float minValue = 0, maxValue = 1;
        engine::Ref<engine::ui::RectNode> handle;  // slides along the track
    };
    explicit DevSlider(Def def) : _def(def), _value(def.minValue) {}

    float Value() const { return _value; }
    // Clamped to the range; raises Changed when it changes.
    void SetValue(float value);
    engine::Event<float> Changed;

    void OnPointerDown(const engine::platform::PointerEventData& data) override { Pick(data.position); }
    void OnDrag(const engine::platform::PointerEventData& data) override { Pick(data.position); }

protected:
    void Awake() override { PlaceHandle(); }

private:
    void Pick(engine::Vector2 screenPoint);
    void PlaceHandle();

    Def _def;
    float _value;
};

}  // namespace game::screens
