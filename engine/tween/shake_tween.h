// Tween that shakes a vector value around its start and ends exactly on it; internal to the tween module.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/shake_settings.h"
#include "engine/tween/tween_core.h"

namespace engine::tween::detail {

class ShakeTween final : public TweenCore {
public:
    ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, ShakeSettings settings);

    const std::vector<Vector3>& Offsets() const { return _offsets; }

protected:
    bool Startup() override;
    void Render(double position, int loop, bool final) override;

private:
    std::function<Vector3()> _get;
    std::function<void(Vector3)> _set;
    ShakeSettings _settings;
    Vector3 _start;
    // The path runs from no offset through each of these and back to no offset.
    std::vector<Vector3> _offsets;
};

}  // namespace engine::tween::detail
