// The desktop stand-in for the four analytics services.
#include "game/services/local_analytics_services.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/serial/json_parse.h"
#include "game/services/analytics_value.h"

namespace game::services {

namespace {
// Turns the calls of four analytics interfaces into one JSON object per event and appends it
// through a single file writer. Each public method only shapes its own parameters and picks a
// service label, then hands both to Write, which adds the event name and the game time. The
// string-parameter events pass through ToJson, while the typed game-stats events build their
// objects field by field. All four services share one writer, so their events end up in one stream
// in call order.
nlohmann::ordered_json ToJson(const AnalyticsStringParams& params) {
    auto out = nlohmann::ordered_json::object();
    for (auto& [name, value] : params) out[name] = value;
    return out;
}
}  // namespace

LocalAnalyticsServices::LocalAnalyticsServices(std::string path) : _writer(std::move(path)) {}

// Takes the parameters by value, so DesignEvent's caller keeps its object while the other methods
// move theirs in. The ordered JSON type keeps keys in insertion order, so the assignments below
// fix the field order of the line.
void LocalAnalyticsServices::Write(const char* service, const std::string& eventName,
                                   nlohmann::ordered_json parameters) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = eventName;
    line["parameters"] = std::move(parameters);
    // Events can be written while no engine exists; the clock is then not consulted and the time
    // is 0.
    float time = engine::Engine::HasCurrent() ? static_cast<float>(engine::Time::Elapsed()) : 0.0f;
    line["time"] = AnalyticsValue(time).ToJson();
    _writer.Append(line);
}

void LocalAnalyticsServices::DesignEvent(const std::string& eventName,
                                         const nlohmann::ordered_json& parameters) {
    Write("game_stats", eventName, parameters);
}

void LocalAnalyticsServices::AdEvent(GameStatsAdAction action, GameStatsAdType adType,
                                     const std::string& adNetwork, const std::string& placement) {
    nlohmann::ordered_json p;
    p["action"] = ToString(action);
    p["ad_type"] = ToString(adType);
    p["ad_network"] = adNetwork;
    p["placement"] = placement;
    Write("game_stats", "ad", std::move(p));
}

void LocalAnalyticsServices::ProgressionEvent(GameStatsProgressionStatus status,
                                              const std::string& progression) {
    nlohmann::ordered_json p;
    p["status"] = ToString(status);
    p["progression"] = progression;
    Write("game_stats", "progression", std::move(p));
}

void LocalAnalyticsServices::ResourceEvent(GameStatsFlowType flow, const std::string& currency, float amount,
                                           const std::string& itemType, const std::string& itemId) {
    nlohmann::ordered_json p;
    p["flow"] = ToString(flow);
    p["currency"] = currency;
    p["amount"] = AnalyticsValue(amount).ToJson();
    p["item_type"] = itemType;
    p["item_id"] = itemId;
    Write("game_stats", "resource", std::move(p));
}

void LocalAnalyticsServices::LogEvent(const std::string& eventName, const AnalyticsStringParams& parameters) {
    Write("app_services", eventName, ToJson(parameters));
}

void LocalAnalyticsServices::ReportEvent(const std::string& eventName, const std::string& json) {
    // Parameters that are no JSON document are sent as the text they are.
    nlohmann::ordered_json parameters;
    std::string error;
    // The parse error is dropped on purpose of the fallback: {"level":3} is stored as a nested
    // object, while level=3 becomes the string "level=3".
    if (!engine::serial::TryParseJsonAs(json, {}, parameters, error)) parameters = json;
    Write("mobile", eventName, std::move(parameters));
}

void LocalAnalyticsServices::TrackEvent(const std::string& eventName,
                                        const AnalyticsStringParams& parameters) {
    Write("attribution", eventName, ToJson(parameters));
}

}  // namespace game::services
