// The painted icons of resources and boosters, by the names configuration assets give them.
#pragma once

#include <string>
#include <vector>

#include "game/meta/i_showable.h"

namespace game::meta {

class Icons {
public:
    // "Gold", "Keys", "Shild", "Freeze", "Power", "Secret", "Coins", each also with the suffix "Gray" (the
    // locked look); null for any other name.
    static Icon Find(const std::string& name);
    static bool Exists(const std::string& name) { return Find(name) != nullptr; }
    static std::vector<std::string> Names();
};

}  // namespace game::meta
