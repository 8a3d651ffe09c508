// Filling the booster row and drawing the eye to its buttons.
#include "game/screens/boosters/boosters_panel_view.h"

#include "engine/core/random.h"
#include "engine/tasks/destroy_token.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tweens.h"
#include "game/foundation/collection_extensions.h"

namespace game::screens {

// Builds a row of booster buttons from the controller's content and later picks among them to
// catch the player's eye. Injection has to come before Init, which hands the controller and the
// config to each new view and keeps a reference to it in _views. A tap on a view and a Highlight
// of a booster with a count of zero end in the same BoosterClicked event, so one listener serves
// both. AnimateRandom and Highlight search _views, so they do nothing before Init has filled it.
void BoostersPanelView::Inject(engine::di::Injector& in) {
    in(_controller);
    in(_config);
}

engine::tasks::Task<void> BoostersPanelView::Init() {
    // Init is suspended for a frame further down and the panel may be destroyed meanwhile, so the
    // code after the wait tests this reference before it touches a member.
    engine::Ref<BoostersPanelView> self(this);
    engine::tasks::CancellationToken token = engine::tasks::GetCancellationTokenOnDestroy(*this);
    if (!_controller || !_def.buttonsContainer || !_def.buttonTemplate) co_return;
    const auto content = _controller->Content();
    _views.reserve(content.size());
    for (const meta::BoosterStorageInfo& info : content) {
        auto& view = foundation::InstantiateComponent<BoosterView>(_def.buttonTemplate,
                                                                   &_def.buttonsContainer->GetTransform());
        view.SetController(_controller);
        view.SetViewDataConfig(_config);
        view.Assign(info.Booster);
        view.Show();
        view.Clicked.Add([self](BoosterView& v, const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
            if (self) self->OnBoosterButtonClicked(v, booster);
        });
        _views.emplace_back(&view);
    }
    engine::tasks::Task<void> frame = engine::tasks::NextFrame(token);
    co_await frame;
    if (!self || !_def.canvasGroup) co_return;
    engine::Ref<engine::ui::CanvasGroup> group = _def.canvasGroup;
    // The tween's functions hold the group and not the panel, so they need no member of it. With
    // the group gone the getter gives 1, the end value, and the setter does nothing.
    _fade = engine::tween::Tweens::To<float>([group] { return group ? group->Alpha() : 1.0f; },
                                             [group](float a) {
                                                 if (group) group->SetAlpha(a);
                                             },
                                             1.0f, kFadeInTime)
                .SetTarget(*group);
}

void BoostersPanelView::OnBoosterButtonClicked(BoosterView&,
                                               const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
    BoosterClicked.Invoke(booster);
}

void BoostersPanelView::AnimateRandom() {
    std::vector<BoosterView*> unlocked;
    for (const auto& v : _views)
        if (BoosterView* view = v.Get(); view && view->Data() && !view->Data()->IsLocked().Value())
            unlocked.push_back(view);
    if (unlocked.empty()) return;
    foundation::CollectionExtensions::GetRandom(unlocked)->PlayNotify();
}

void BoostersPanelView::Highlight(meta::BoosterID id) {
    const std::string name = meta::BoosterIDs::Name(id);
    for (const auto& v : _views) {
        BoosterView* view = v.Get();
        if (!view || !view->Data() || view->Data()->ID() != name) continue;
        if (view->Count() > 0)
            view->PlayNotify();
        else
            BoosterClicked.Invoke(view->Data());
        // The first match ends the search. A booster without a button here gets no reaction.
        return;
    }
}

void BoostersPanelView::HighlightShieldOrFreeze() {
    // A value of exactly 0.5 goes to the freeze: 0.7 picks the shield, 0.5 and 0.2 the freeze.
    Highlight(engine::Random::Value() > 0.5f ? meta::BoosterID::Shild : meta::BoosterID::Freeze);
}

}  // namespace game::screens
