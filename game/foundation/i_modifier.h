// A change applied to a value of type T by a modifiable property.
#pragma once

namespace game::foundation {

template <class T>
class IModifier {
public:
    virtual ~IModifier() = default;
};

}  // namespace game::foundation
