// Setting equality, hash and label.
#include "game/data/setting.h"

#include <fmt/format.h>

namespace game::data {

namespace {
uint32_t StringHash(const std::string& s) {
    return static_cast<uint32_t>(std::hash<std::string>{}(s));
}
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}
}  // namespace

int32_t Setting::GetHashCode() const {
    // Unsigned arithmetic wraps by definition; the result is the same bits as a wrapping int32.
    uint32_t h = StringHash(_camera) * 31u + StringHash(_walls) + 16337u;
    return static_cast<int32_t>(h);
}

std::string Setting::ToString() const {
    if (IsBlank(_camera) && IsBlank(_walls)) return {};
    return fmt::format("Camera: {0} | Walls: {1}", _camera, _walls);
}

}  // namespace game::data
