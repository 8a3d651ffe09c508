// An analytics event: a name and its parameters in order.
#include "game/services/analytics_event.h"

#include <fmt/format.h>

namespace game::services {

std::string AnalyticsEvent::ToString() const {
    std::string out = _name + ": ";
    for (size_t i = 0; i < _parametrs.size(); ++i) {
        if (i > 0) out += ", \n";
        out += fmt::format("{}: {}", _parametrs[i].Name, _parametrs[i].Value.ToText());
    }
    return out;
}

}  // namespace game::services
