// Where saved records live and how their files are named.
#pragma once

#include <string>

namespace game::data {

class DataConstants {
public:
    static constexpr const char* DataExtension = ".json";
    static constexpr const char* DUBLICATE_NAME_FORMAT = "{0}_{1}";

    // The persistent data directory of the application.
    static std::string SaveDirectory();
    // "{dir}/{fileName}.json".
    static std::string GetSavePath(const std::string& fileName);
    // Level_2 gives Level_3, a_b_2 gives ab_3, Level_x gives Level_x_0, Level gives Level_1.
    static std::string GetDublicateName(const std::string& name);
};

}  // namespace game::data
