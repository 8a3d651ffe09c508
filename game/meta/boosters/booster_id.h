// The five booster kinds; their names are also their resource ids and the keys of the saved counts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/serial/enum_names.h"

namespace game::meta {

enum class BoosterID { Shild = 0, Freeze = 1, Power = 2, Secret = 3, Coins = 4 };

struct BoosterIDs {
    static constexpr std::array<BoosterID, 5> All = {BoosterID::Shild, BoosterID::Freeze, BoosterID::Power,
                                                     BoosterID::Secret, BoosterID::Coins};
    // "Shild", "Freeze", "Power", "Secret", "Coins".
    static const char* Name(BoosterID id);
    // The kind spelled exactly by its name; none for anything else (letter case counts).
    static std::optional<BoosterID> Parse(std::string_view name);
    // True when the string equals one of the names exactly.
    static bool IsBoosterID(std::string_view resourceID) { return Parse(resourceID).has_value(); }
    // True when the id equals a booster name ignoring case: such an id would share a saved entry with the
    // booster's count, so no other resource may use it.
    static bool ClashesWithBoosterName(std::string_view resourceID);
};

}  // namespace game::meta

// Configuration assets name the kinds by their names.
template <>
struct engine::serial::EnumNames<game::meta::BoosterID> {
    static constexpr std::pair<game::meta::BoosterID, std::string_view> values[] = {
        {game::meta::BoosterID::Shild, "Shild"}, {game::meta::BoosterID::Freeze, "Freeze"},
        {game::meta::BoosterID::Power, "Power"}, {game::meta::BoosterID::Secret, "Secret"},
        {game::meta::BoosterID::Coins, "Coins"},
    };
};
