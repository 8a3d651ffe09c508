// Wrapping level lookups.
#include "game/data/content_extensions.h"

#include <limits>

namespace game::data {

// Finds levels by an index that may run past the catalogue, with the neighbour lookups passing
// their shifted index through here.
std::shared_ptr<Level> ContentExtensions::GetLevel(const Content* content, int index) {
    if (!content || content->Levels().empty()) return nullptr;
    const auto& levels = content->Levels();
    const std::size_t count = levels.size();
    if (index < 0) return levels[count - 1];
    return levels[static_cast<std::size_t>(index) % count];
}

// The neighbours step in 64 bits: the largest and smallest index must not overflow.
std::shared_ptr<Level> ContentExtensions::GetNextLevel(const Content* content, int index) {
    if (index == std::numeric_limits<int>::max()) {
        if (!content || content->Levels().empty()) return nullptr;
        const auto count = static_cast<long long>(content->Levels().size());
        // With 10 levels, 2147483647 steps to 2147483648, which wraps to 8.
        return content->Levels()[static_cast<std::size_t>((static_cast<long long>(index) + 1) % count)];
    }
    return GetLevel(content, index + 1);
}

std::shared_ptr<Level> ContentExtensions::GetPreviousLevel(const Content* content, int index) {
    // Any negative index means the last level, so -1 replaces a subtraction that would overflow.
    if (index == std::numeric_limits<int>::min()) return GetLevel(content, -1);
    // Index 0 becomes -1 and so gives the last level.
    return GetLevel(content, index - 1);
}

}  // namespace game::data
