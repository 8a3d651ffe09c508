// The fixed names analytics knows the screens by.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace game::screens {

class ScreensNameConverter {
public:
    // The name of the screen's own class (never of a base class): "win" for a WinScreen; for a class
    // without one, the screen's text form, "<object name> (<class>)".
    static std::string GetScreensName(const engine::Object& screen);
    // The class name a screen is looked up by: its C++ class without namespaces ("WinScreen").
    static std::string ClassName(const engine::Object& screen);
    // The analytics name of a class name, or empty.
    static std::string_view NameOfClass(std::string_view className);
};

}  // namespace game::screens
