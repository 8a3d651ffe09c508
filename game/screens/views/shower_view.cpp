// A reward's icon and text on a small view.
#include "game/screens/views/shower_view.h"

#include <any>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tasks/cancellation_token.h"

namespace game::screens {

// Shows a reward by assigning it and then showing the view; the assignment sets the text and
// starts the icon's load without waiting for it.
void ShowerView::Show(std::shared_ptr<const meta::IShowable> showable) {
    Assign(std::move(showable));
    ViewBase::Show();
}

void ShowerView::OnReset() {
    _icon = GetComponentInChildren<engine::ui::Image>(true);
    _info = GetComponentInChildren<engine::ui::Text>(true);
}

void ShowerView::OnAssign(const std::shared_ptr<const meta::IShowable>& data) {
    // Null data leaves the earlier text and icon in place.
    if (!data) return;
    if (engine::ui::Text* info = _info.Get()) info->SetText(data->GetInfo(std::any{}));
    LoadIcon(data, _icon).Forget();
}

// Both parameters are taken by value because the coroutine outlives the OnAssign call that started
// it.
engine::tasks::Task<void> ShowerView::LoadIcon(std::shared_ptr<const meta::IShowable> showable,
                                               engine::Ref<engine::ui::Image> image) {
    try {
        engine::tasks::Task<meta::Icon> load = showable->GetIcon();
        meta::Icon icon = co_await load;
        // The image may have gone during the wait.
        if (engine::ui::Image* target = image.Get()) target->SetSprite(std::move(icon));
    } catch (const engine::tasks::OperationCanceled&) {
        // Cancellation is passed on so that it is not logged as a failed load.
        throw;
    } catch (const std::exception& e) {
        engine::Debug::LogErrorFormat("[VIEW]: The icon of a reward did not load: {}", e.what());
    }
}

}  // namespace game::screens
