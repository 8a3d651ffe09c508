// Tween that shakes a value around its start and ends exactly on it; internal to the tween module.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/shake_settings.h"
#include "engine/tween/tween_core.h"

namespace engine::tween::detail {

// What a shake moves: capture remembers the start, apply writes start + offset, restore writes the
// remembered start back exactly.
struct ShakeChannel {
    std::function<void()> capture;
    std::function<void(Vector3 offset)> apply;
    std::function<void()> restore;
};

class ShakeTween final : public TweenCore {
public:
    ShakeTween(ShakeChannel channel, ShakeSettings settings);

protected:
    bool Startup() override;
    void Render(double position, int loop, bool final) override;

private:
    ShakeChannel _channel;
    ShakeSettings _settings;
    // The path runs from no offset through each of these and back to no offset.
    std::vector<Vector3> _offsets;
};

}  // namespace engine::tween::detail
