// The Escape key (the back button of a phone) closes the dialog on top; with none open it does what
// the screen asks (opening the settings in play).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/screens/views/view_base.h"

namespace game::screens {

class BackKeyHandler : public engine::Component {
public:
    // close runs when Escape is pressed while the dialog is the latest shown of those still visible; it
    // returns false when the dialog cannot be closed that way (the free booster dialog), and then the
    // key does nothing.
    void Register(ViewBase& dialog, std::function<bool()> close);
    // What Escape does when no registered dialog is visible.
    void SetFallback(std::function<void()> fallback) { _fallback = std::move(fallback); }

    // The dialog Escape would close now, or null.
    ViewBase* Top() const;
    // What a press of Escape does; true when something handled it.
    bool Back();

    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        engine::Ref<ViewBase> view;
        std::function<bool()> close;
        uint64_t shownAt = 0;
        engine::EventHandlerId listener = 0;
    };
    std::vector<Entry> _entries;
    std::function<void()> _fallback;
    uint64_t _shows = 0;
};

}  // namespace game::screens
