// The one-based level numbers that the player and the command line use, checked against the catalogue.
#pragma once

#include <string>

namespace game::data {

class LevelNumber {
public:
    enum class Check {
        Playable,        // 1 to the catalogue's count
        NotInCatalogue,  // beyond the catalogue (whose lookups would wrap around), or below 1
        NoCatalogue,     // the catalogue cannot be read
    };

    // Whether `number` is one of the catalogue's levels; otherwise why not in `why` ("the levels are 1 to
    // 13", "the level catalogue holds no levels").
    static Check Validate(int number, int levelCount, std::string& why);
    // The same against the catalogue asset "LevelsConfig" under the assets root, read now.
    static Check ValidateWithCatalogue(int number, const std::string& assetsRoot, std::string& why);
};

}  // namespace game::data
