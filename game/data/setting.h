// A level's presentation: the names of its camera setting and of its walls theme.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game::data {

class Setting {
public:
    Setting() = default;
    Setting(std::string camera, std::string walls) : _camera(std::move(camera)), _walls(std::move(walls)) {}

    template <class V>
    void Fields(V& v) {
        v("_camera", _camera);
        v("_walls", _walls);
    }

    const std::string& Camera() const { return _camera; }
    const std::string& Walls() const { return _walls; }

    // Exact, case-sensitive names.
    bool Equals(const Setting& other) const { return _camera == other._camera && _walls == other._walls; }
    bool operator==(const Setting& other) const { return Equals(other); }
    // h(camera) * 31 + h(walls) + 16337, wrapping in 32 bits.
    int32_t GetHashCode() const;
    // "Camera: {camera} | Walls: {walls}", or empty when both names are blank.
    std::string ToString() const;

private:
    std::string _camera;
    std::string _walls;
};

}  // namespace game::data

template <>
struct std::hash<game::data::Setting> {
    std::size_t operator()(const game::data::Setting& s) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(s.GetHashCode()));
    }
};
