// A process of a known length in seconds.
#pragma once

namespace game::foundation {

class ITimedProcess {
public:
    virtual ~ITimedProcess() = default;
    virtual float CurrentTime() const = 0;
    virtual float Duration() const = 0;
};

}  // namespace game::foundation
