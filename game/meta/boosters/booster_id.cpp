// Booster names.
#include "game/meta/boosters/booster_id.h"

#include <algorithm>

namespace game::meta {

// Maps booster kinds to names and back, with the switch here as the one table that Parse and the
// clash test read. Both of those walk All, so a new kind must be added to All as well as to the
// switch to be recognised.
const char* BoosterIDs::Name(BoosterID id) {
    switch (id) {
        case BoosterID::Shild:
            return "Shild";
        case BoosterID::Freeze:
            return "Freeze";
        case BoosterID::Power:
            return "Power";
        case BoosterID::Secret:
            return "Secret";
        case BoosterID::Coins:
            return "Coins";
    }
    return "";
}

std::optional<BoosterID> BoosterIDs::Parse(std::string_view name) {
    for (BoosterID id : All)
        if (name == Name(id)) return id;
    return std::nullopt;
}

bool BoosterIDs::ClashesWithBoosterName(std::string_view resourceID) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::any_of(All.begin(), All.end(), [&](BoosterID id) {
        std::string_view name = Name(id);
        // The four-iterator form also compares lengths: "coins" clashes with "Coins", "coin" does
        // not.
        return std::equal(name.begin(), name.end(), resourceID.begin(), resourceID.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    });
}

}  // namespace game::meta
