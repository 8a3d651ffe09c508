// Component enable state and access to its object.
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// Holds the enabled flag and leaves everything that depends on the hierarchy to the owning object,
// which is null until one is set.
Component::Component() : Object("") {}
Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again triggers no refresh.
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) _gameObject->RefreshComponents();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

}  // namespace engine
