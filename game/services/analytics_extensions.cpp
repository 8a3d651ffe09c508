// An event's parameters in the forms the analytics services take.
#include "game/services/analytics_extensions.h"

namespace game::services {

// Turns an event into a JSON object of typed values or a list of name and text pairs, both in the
// event's order. The object is filled by name, so a repeated name would overwrite the earlier
// value, while the list would keep both.
nlohmann::ordered_json AnalyticsExtensions::GetObjectParams(const AnalyticsEvent& evt) {
    auto out = nlohmann::ordered_json::object();
    for (auto& p : evt.Parametrs()) out[p.Name] = p.Value.ToJson();
    return out;
}

AnalyticsStringParams AnalyticsExtensions::GetStringParams(const AnalyticsEvent& evt) {
    AnalyticsStringParams out;
    out.reserve(evt.Parametrs().size());
    for (auto& p : evt.Parametrs()) out.emplace_back(p.Name, p.Value.ToText());
    return out;
}

AnalyticsStringParams AnalyticsExtensions::GetAppServicesParams(const AnalyticsEvent& evt) {
    return GetStringParams(evt);
}

std::string AnalyticsExtensions::ToJsonText(const AnalyticsEvent& evt) {
    return GetObjectParams(evt).dump();
}

}  // namespace game::services
