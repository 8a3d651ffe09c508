// The portals of the level being built, by id, with each id's partner id.
#pragma once

#include <map>
#include <string>

#include "engine/core/object.h"

namespace game::level {

class PortalContent;

class PortalsRegistry {
public:
    // Throws when the id is taken or the portal's record does not name its id.
    static void Add(PortalContent& portal);
    // The partner, or null with an error line.
    static PortalContent* GetPair(const PortalContent& portal);
    static void Clear();
    static size_t Count() { return _directData.size(); }

private:
    static std::map<std::string, engine::Ref<PortalContent>> _directData;
    static std::map<std::string, std::string> _crossoverData;
};

}  // namespace game::level
