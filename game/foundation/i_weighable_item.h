// An item with a relative chance of being picked.
#pragma once

namespace game::foundation {

class IWeighableItem {
public:
    virtual ~IWeighableItem() = default;
    virtual float Weight() const = 0;
};

}  // namespace game::foundation
