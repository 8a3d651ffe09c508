// Something shown as an icon and a text.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/tasks/task.h"
#include "game/meta/i_text_info_provider.h"

namespace game::meta {

// An icon; null means none.
using Icon = std::shared_ptr<engine::render::Sprite>;

class IShowable : public ITextInfoProvider {
public:
    virtual engine::tasks::Task<Icon> GetIcon() const = 0;
};

}  // namespace game::meta
