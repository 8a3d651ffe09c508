// The saved resource counts of the user record, changed by a delta so that no writer undoes another's.
#pragma once

#include <string>

#include "game/data/user.h"

namespace game::meta {

class SavedResources {
public:
    // The entry becomes its saved value (0 when absent) plus the amount truncated toward zero, at least 0
    // and at most the largest int; gives the new value and marks the record dirty. An amount that is
    // not a finite number changes nothing.
    static int Add(data::User& user, const std::string& id, double amount);
    // The saved value, 0 when absent.
    static int Get(data::User& user, const std::string& id);
};

}  // namespace game::meta
