// Joining the parts of an asset address with "/".
#pragma once

#include <string>
#include <string_view>

namespace game::foundation {

class Path {
public:
    // The parts in order with "/" between consecutive parts and none at either end. No parts give the
    // empty string; a null part contributes nothing but keeps its separators ("a", nullptr, "c" gives
    // "a//c").
    template <class... Parts>
    static std::string Combine(const Parts&... parts) {
        std::string out;
        [[maybe_unused]] bool first = true;
        (Append(out, first, View(parts)), ...);
        return out;
    }

private:
    static std::string_view View(std::string_view s) { return s; }
    static std::string_view View(const char* s) { return s ? std::string_view(s) : std::string_view(); }
    static std::string_view View(std::nullptr_t) { return {}; }
    static void Append(std::string& out, bool& first, std::string_view part) {
        if (!first) out += '/';
        first = false;
        out += part;
    }
};

}  // namespace game::foundation
