// Building an object template and taking the component its root must carry.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"

namespace game::foundation {

using TemplatePtr = std::shared_ptr<const engine::assets::ObjectTemplate>;

// The template's name: the last part of its address without the template suffix
// ("LevelObjects/Traps/Bullet.tpl" gives "Bullet").
std::string TemplateName(const engine::assets::ObjectTemplate& objectTemplate);

// Builds one instance under parent (null: at the root of the active scene). Throws std::invalid_argument
// for a null template and std::runtime_error naming the address when it builds nothing.
engine::GameObject& BuildTemplate(const TemplatePtr& objectTemplate, engine::Transform* parent);

// Builds one instance and returns its root's T; an instance without T is destroyed and throws
// std::runtime_error naming the address.
template <class T>
T& InstantiateComponent(const TemplatePtr& objectTemplate, engine::Transform* parent) {
    engine::GameObject& root = BuildTemplate(objectTemplate, parent);
    if (T* component = root.GetComponent<T>()) return *component;
    engine::Object::Destroy(root);
    throw std::runtime_error("template '" + objectTemplate->address +
                             "' has no component of the requested type on its root");
}

}  // namespace game::foundation
