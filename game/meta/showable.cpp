// Fixed or computed display data.
#include "game/meta/showable.h"

namespace game::meta {

// Serves fixed or computed display data. A fixed icon wins over the task factory, with an empty
// icon as the last resort, whereas an info getter wins over the fixed text.
engine::tasks::Task<Icon> Showable::GetIcon() const {
    if (_icon) return engine::tasks::FromResult(Icon(_icon));
    if (_taskFactory) return _taskFactory();
    return engine::tasks::FromResult(Icon());
}

std::string Showable::GetInfo(const std::any& context) const {
    return _infoGetter ? _infoGetter(context) : _info;
}

const std::shared_ptr<const Showable>& Showable::Empty() {
    static const std::shared_ptr<const Showable> empty =
        std::make_shared<const Showable>(Icon(), std::string());
    return empty;
}

}  // namespace game::meta
