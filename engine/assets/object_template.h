// An object template: a builder registered in code at its address, with its labels.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::assets {

struct ObjectTemplate {
    // Builds one instance under parent (null: at the root of the active scene) and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;

    std::string address;  // e.g. "LevelObjects/Walls/Wall.tpl"
    std::vector<std::string> labels;
    Builder build;

    bool HasLabel(const std::string& label) const {
        for (auto& l : labels)
            if (l == label) return true;
        return false;
    }
};

}  // namespace engine::assets
