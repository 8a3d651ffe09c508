// Reading the context argument of a text request.
#pragma once

#include <any>
#include <initializer_list>
#include <string_view>

namespace game::meta {

class InfoArgParsing {
public:
    // True when arg holds text (std::string, std::string_view or const char*) equal to value, ignoring the
    // letter case the same way in every locale.
    static bool IsString(const std::any& arg, std::string_view value);
    static bool IsString(const std::any& arg, std::initializer_list<std::string_view> values);
};

}  // namespace game::meta
