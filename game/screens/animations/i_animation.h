// A short animation a button plays when pressed, and how long it lasts.
#pragma once

namespace game::screens {

class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual float Duration() const = 0;
    virtual void Play() = 0;
};

}  // namespace game::screens
