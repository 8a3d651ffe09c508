// The sides of a wall that have no wall next to them, as flags.
#pragma once

#include <cstdint>

namespace game::level {

enum class WallEnvironmentPosition : uint32_t {
    Around = 0,
    EmptyTop = 1,
    EmptyBottom = 16,
    EmptyLeft = 256,
    EmptyRight = 4096,
    Solo = 4369,
};

constexpr WallEnvironmentPosition operator|(WallEnvironmentPosition a, WallEnvironmentPosition b) {
    return static_cast<WallEnvironmentPosition>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(WallEnvironmentPosition value, WallEnvironmentPosition flag) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

}  // namespace game::level
