// Something the hero stops on death and resumes on undo.
#pragma once

namespace game::play {

class IStopable {
public:
    virtual ~IStopable() = default;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
};

}  // namespace game::play
