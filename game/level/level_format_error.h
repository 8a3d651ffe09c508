// Bad level data: the text names the file (when known), the field or line, and why.
#pragma once

#include <stdexcept>

#include "engine/serial/json.h"

namespace game::level {

using Json = engine::serial::Json;

struct LevelFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace game::level
