// Small fixed sequences: given elements and the unit directions of the grid and of space.
#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/core/math.h"

namespace game::foundation {

class EnumerableHelper {
public:
    template <class T>
    static std::vector<T> Create(std::initializer_list<T> elements) {
        return std::vector<T>(elements);
    }
    // Up, right, down, left.
    static std::array<engine::Vector2, 4> Directions2D() {
        return {engine::Vector2::Up(), engine::Vector2::Right(), engine::Vector2::Down(),
                engine::Vector2::Left()};
    }
    // Up, right, down, left, forward, back.
    static std::array<engine::Vector3, 6> Directions3D() {
        return {engine::Vector3::Up(),   engine::Vector3::Right(),   engine::Vector3::Down(),
                engine::Vector3::Left(), engine::Vector3::Forward(), engine::Vector3::Back()};
    }
};

}  // namespace game::foundation
