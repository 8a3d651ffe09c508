// The table of screen classes and their analytics names.
#include "game/screens/screens_name_converter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/object.h"

namespace game::screens {

namespace {

// Turns a screen object into the name analytics knows it by: its runtime type is demangled,
// stripped of namespaces and matched exactly against this table. A class without a row gets a text
// made of the object's name and full class. The keys must equal the C++ class names, so renaming a
// class without changing its row silently switches it to that text.
constexpr std::pair<std::string_view, std::string_view> kNamesMap[] = {
    {"MainMenuUI", "main_menu"},
    {"ShopScreen", "shop"},
    {"WheelOfLuckScreen", "wheel_of_luck"},
    {"OffersScreen", "offer"},
    {"GameUI", "gameplay"},
    {"SwipingTutorialScreen", "swipe_tutorial"},
    {"BuyBoosterScreen", "new_or_buy_booster"},
    {"SettingsScreen", "settings"},
    {"WinScreen", "win"},
    {"LoseScreen", "lose"},
    {"ReviveScreen", "revive"},
};

std::string QualifiedClass(const engine::Object& screen) {
    const char* mangled = typeid(screen).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free; if
    // it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

std::string ScreensNameConverter::ClassName(const engine::Object& screen) {
    std::string name = QualifiedClass(screen);
    const size_t colon = name.rfind("::");
    // Skips both colons: "game::screens::WinScreen" becomes "WinScreen".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string_view ScreensNameConverter::NameOfClass(std::string_view className) {
    for (const auto& [cls, name] : kNamesMap)
        if (cls == className) return name;
    return {};
}

std::string ScreensNameConverter::GetScreensName(const engine::Object& screen) {
    const std::string_view name = NameOfClass(ClassName(screen));
    if (!name.empty()) return std::string(name);
    return screen.Name() + " (" + QualifiedClass(screen) + ")";
}

}  // namespace game::screens
