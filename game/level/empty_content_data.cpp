// The shared empty content record.
#include "game/level/empty_content_data.h"

namespace game::level {

const std::shared_ptr<EmptyContentData>& EmptyContentData::Instance() {
    static const std::shared_ptr<EmptyContentData> instance = std::make_shared<EmptyContentData>();
    return instance;
}

}  // namespace game::level
