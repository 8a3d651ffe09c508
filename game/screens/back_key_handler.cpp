// Escape over the dialogs.
#include "game/screens/back_key_handler.h"

#include "engine/platform/input.h"

namespace game::screens {

// Keeps the registered dialogs with a stamp of when each was last shown, and Escape goes to the
// visible one with the highest stamp. The Shown listener finds its entry by view, because pointers
// into _entries would break when the vector grows.
void BackKeyHandler::Register(ViewBase& dialog, std::function<bool()> close) {
    Entry entry{&dialog, std::move(close), 0, 0};
    engine::Ref<BackKeyHandler> self(this);
    engine::Ref<ViewBase> view(&dialog);
    entry.listener = dialog.Shown.Add([self, view] {
        BackKeyHandler* h = self.Get();
        if (!h) return;
        for (Entry& e : h->_entries)
            if (e.view == view) e.shownAt = ++h->_shows;
    });
    _entries.push_back(std::move(entry));
}

ViewBase* BackKeyHandler::Top() const {
    const Entry* top = nullptr;
    for (const Entry& e : _entries) {
        const ViewBase* v = e.view.Get();
        // If A is shown, then B, then A again, the stamps are A 3 and B 2, so A is on top; once A
        // hides, B is.
        if (v && v->IsVisible() && (!top || e.shownAt > top->shownAt)) top = &e;
    }
    return top ? top->view.Get() : nullptr;
}

bool BackKeyHandler::Back() {
    ViewBase* top = Top();
    if (!top) {
        if (!_fallback) return false;
        _fallback();
        return true;
    }
    // A dialog without a close function, or one that refuses, yields false and the fallback stays
    // unused.
    for (Entry& e : _entries)
        if (e.view.Get() == top) return e.close && e.close();
    return false;
}

void BackKeyHandler::Update() {
    if (engine::platform::Input::GetKeyDown(engine::platform::KeyCode::Escape)) Back();
}

void BackKeyHandler::OnDestroy() {
    for (const Entry& e : _entries)
        if (ViewBase* v = e.view.Get()) v->Shown.Remove(e.listener);
}

}  // namespace game::screens
