// Visibility by the object's own active flag.
#include "game/screens/views/object_active_visibility.h"

#include "engine/core/game_object.h"

namespace game::screens {

bool ObjectActiveVisibility::IsVisible() const {
    return GetGameObject().ActiveSelf();
}

void ObjectActiveVisibility::Show() {
    GetGameObject().SetActive(true);
}

void ObjectActiveVisibility::Hide() {
    GetGameObject().SetActive(false);
}

}  // namespace game::screens
