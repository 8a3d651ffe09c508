// The floating number label over the hero, enemies and shooter walls.
#pragma once

namespace game::level {

class IScoreRenderer {
public:
    virtual ~IScoreRenderer() = default;
    virtual void Render(int score) = 0;
    // Shows the label turned by -localAngleZ about its local z axis.
    virtual void Show(float localAngleZ) = 0;
    virtual void Hide() = 0;
};

}  // namespace game::level
