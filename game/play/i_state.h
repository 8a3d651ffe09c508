// A value with a stack of saved states (the hero's score).
#pragma once

namespace game::play {

class IState {
public:
    virtual ~IState() = default;
    virtual void Save() = 0;
    virtual void Undo() = 0;
};

}  // namespace game::play
