// Canvas group values and their effect up the hierarchy.
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine::ui {

namespace {
// Walks from an object up to the root, handing each enabled group on the way to a callback; the
// two queries fold the results into one answer.
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent())
        for (auto& c : t->GetGameObject().Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) f(*g);
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    _alpha = a >= 0 ? std::min(a, 1.0f) : 0.0f;  // NaN counts as 0
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool ok = true;
    // One refusal is final, whatever the groups above say.
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
    return ok;
}

float CanvasGroup::AlphaOf(const GameObject& go) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

}  // namespace engine::ui
