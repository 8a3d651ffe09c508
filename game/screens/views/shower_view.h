// A small view that shows one reward's icon and text.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/meta/i_shower.h"
#include "game/screens/views/assignable_view.h"

namespace game::screens {

class ShowerView : public AssignableView<std::shared_ptr<const meta::IShowable>>, public meta::IShower {
public:
    void SetParts(engine::ui::Image* icon, engine::ui::Text* info) {
        _icon = icon;
        _info = info;
    }
    engine::ui::Image* IconImage() const { return _icon.Get(); }
    engine::ui::Text* InfoText() const { return _info.Get(); }

    // Assign, then Show.
    void Show(std::shared_ptr<const meta::IShowable> showable) override;
    using ViewBase::Show;

protected:
    // The first image and the first text among the object and its children.
    void OnReset() override;
    // The text at once; the icon when it has loaded, on the image of this assignment (a later assignment
    // whose icon arrives first is overwritten by this one's).
    void OnAssign(const std::shared_ptr<const meta::IShowable>& data) override;

private:
    engine::tasks::Task<void> LoadIcon(std::shared_ptr<const meta::IShowable> showable,
                                       engine::Ref<engine::ui::Image> image);

    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _info;
};

}  // namespace game::screens
