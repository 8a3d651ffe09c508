// What every screen, dialog and widget offers: showing, hiding, minimising and its place among siblings.
#pragma once

#include "engine/core/event.h"

namespace engine::ui {
class RectNode;
}

namespace game::screens {

class IView {
public:
    virtual ~IView() = default;
    virtual bool IsVisible() const = 0;
    // The index among the siblings of its object: later siblings draw on top.
    virtual int Order() const = 0;
    virtual void SetOrder(int order) = 0;
    virtual engine::Event<>& ShownEvent() = 0;
    virtual engine::Event<>& HidenEvent() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Hides without telling anyone (no Hiden event).
    virtual void Minimize() = 0;
    virtual void Refresh() = 0;
    // Another view was opened over this one, which stays shown.
    virtual void OnOverlap() = 0;
    virtual void MoveToFront() = 0;
    virtual void MoveToBack() = 0;
    virtual void SetContainer(engine::ui::RectNode& container) = 0;
};

}  // namespace game::screens
