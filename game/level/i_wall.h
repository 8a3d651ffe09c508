// Content that counts as a wall, with the style that picks its look.
#pragma once

namespace game::level {

enum class WallStyle { Default = 0, Secret = 1 };

class IWall {
public:
    virtual ~IWall() = default;
    virtual WallStyle Style() const = 0;
};

}  // namespace game::level
