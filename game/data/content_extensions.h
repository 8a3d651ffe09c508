// Level lookups that wrap around the catalogue, so the campaign starts over after its last level.
#pragma once

#include <memory>

#include "game/data/content.h"

namespace game::data {

class ContentExtensions {
public:
    // Null without content or levels. A negative index means the last level; others wrap (12 of 10 is 2).
    static std::shared_ptr<Level> GetLevel(const Content* content, int index);
    static std::shared_ptr<Level> GetNextLevel(const Content* content, int index);
    static std::shared_ptr<Level> GetPreviousLevel(const Content* content, int index);
};

}  // namespace game::data
