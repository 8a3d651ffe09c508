// Turns SDL2 events into platform events: the left mouse button and fingers become pointers.
#pragma once

#include <map>
#include <vector>

#include "engine/platform/platform_event.h"

union SDL_Event;

namespace engine::platform {

class SdlEventTranslator {
public:
    // screenSize flips y (SDL counts from the top) and scales finger positions (SDL gives 0..1).
    void Translate(const SDL_Event& e, Vector2Int screenSize, std::vector<PlatformEvent>& out);

private:
    int FingerPointer(long long fingerId, bool create);
    bool _mouseDown = false;
    bool _minimised = false;
    std::map<long long, int> _fingers;  // SDL finger id -> pointer id
};

}  // namespace engine::platform
