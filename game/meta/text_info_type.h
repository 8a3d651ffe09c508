// The kinds of text an info provider may be asked for.
#pragma once

namespace game::meta {

enum class TextInfoType {
    id = 0,
    name = 1,
    title = 2,
    description = 3,
    amount = 4,
    price = 5,
    currency = 6,
    bonus = 7,
    damage = 8
};

}  // namespace game::meta
