// The value of a stream that only says "something happened".
#pragma once

namespace engine::rx {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace engine::rx
