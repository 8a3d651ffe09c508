// Something that reacts to the scene-wide pause flag.
#pragma once

namespace game::foundation {

class IPauseHandler {
public:
    virtual ~IPauseHandler() = default;
    virtual void SetPause(bool pause) = 0;
};

}  // namespace game::foundation
