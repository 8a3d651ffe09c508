// A portal: one end of a pair that carries the sliding hero to the other end.
#pragma once

#include <string>

#include "game/level/base_content_behaviour.h"
#include "game/level/portal_data.h"

namespace game::level {

class PortalContent : public BaseContentBehaviour<PortalData> {
public:
    const std::string& ID() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    // Pairs this portal through its record; run after every portal is registered.
    void Setup() {
        if (data) data->Setup(*this);
    }

private:
    std::string _id;
};

}  // namespace game::level
