// Finding a component of a scene object or adding it when there is none.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game::foundation {

class GameObjectExtensions {
public:
    template <class T>
    static T* GetOrAddComponent(engine::GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) return existing;
        return gameObject.AddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(engine::Component& origin) {
        return GetOrAddComponent<T>(origin.GetGameObject());
    }
};

}  // namespace game::foundation
