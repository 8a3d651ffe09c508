// Something the game can pause in place and let go on (the hero's mover on death and undo).
#pragma once

namespace game::play {

class IStopable {
public:
    virtual ~IStopable() = default;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
};

}  // namespace game::play
