// A level's presentation choice: the names of its camera setting and of its walls theme.
#pragma once

#include <string>
#include <utility>

namespace game::data {

class Setting {
public:
    Setting() = default;
    Setting(std::string camera, std::string walls) : _camera(std::move(camera)), _walls(std::move(walls)) {}

    const std::string& Camera() const { return _camera; }
    const std::string& Walls() const { return _walls; }
    bool Equals(const Setting& other) const { return _camera == other._camera && _walls == other._walls; }
    bool operator==(const Setting& other) const { return Equals(other); }

    template <class V>
    void Fields(V& v) {
        v("_camera", _camera);
        v("_walls", _walls);
    }

private:
    std::string _camera;
    std::string _walls;
};

}  // namespace game::data
