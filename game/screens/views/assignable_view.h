// A view that shows one piece of data, handed over with Assign before or while it is shown.
#pragma once

#include "game/screens/views/view_base.h"

namespace game::screens {

template <class T>
class AssignableView : public ViewBase {
public:
    const T& Data() const { return _data; }
    // False until the first Assign has finished (so still false inside the first OnAssign).
    bool IsAssigned() const { return _isAssigned; }

    // Keeps the data, lets the view show it, and counts it as assigned. Does not show the view.
    void Assign(T data) {
        _data = std::move(data);
        OnAssign(_data);
        _isAssigned = true;
    }

protected:
    virtual void OnAssign(const T& /*data*/) {}

private:
    T _data{};
    bool _isAssigned = false;
};

}  // namespace game::screens
