// Delta writes of saved resource counts.
#include "game/meta/saved_resources.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace game::meta {

// Reads and writes one saved count by its id. Add starts from the value Get finds at that moment,
// so a saved 5 becomes 0 with -8 and 7 with 2.9.
int SavedResources::Get(data::User& user, const std::string& id) {
    int value = 0;
    user.Resources().TryGetValue(id, value);
    return value;
}

int SavedResources::Add(data::User& user, const std::string& id, double amount) {
    if (!std::isfinite(amount)) return Get(user, id);
    const double next = std::clamp(static_cast<double>(Get(user, id)) + std::trunc(amount), 0.0,
                                   static_cast<double>(INT_MAX));
    // The clamp above guarantees that the value fits an int.
    const int value = static_cast<int>(next);
    user.Resources().SetValue(id, value);
    return value;
}

}  // namespace game::meta
