// A recording fake of the four analytics services: every call kept in order, parameters as JSON text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/analytics.h"

namespace testsupport {

// Writes down what the game sends to its analytics services, so that a test can compare it with
// what it expects. One object stands in for all four interfaces, which is why a single list holds
// the order across services, and the letter in each record tells them apart. Install puts it in
// place and hands it back; the game code then runs, and the test reads the records directly or
// through Of. Activations go to a list of their own.
class RecordingAnalytics final : public game::services::IGameStatsService,
                                 public game::services::IAppServicesAnalytics,
                                 public game::services::IMobileAnalyticsService,
                                 public game::services::IAttributionService {
public:
    // The default equality compares the parameters as text, so a different key order or number
    // format makes two calls unequal.
    struct Call {
        std::string service;  // "G", "A", "M", "T"
        std::string event;
        std::string params;  // JSON text, keys in the order sent
        bool operator==(const Call&) const = default;
    };

    // Installs a fresh recorder as all four services of the current engine.
    static std::shared_ptr<RecordingAnalytics> Install() {
        // The caller shares ownership, so the records can still be read after other services have
        // been set.
        auto r = std::make_shared<RecordingAnalytics>();
        game::services::Analytics::SetServices(game::services::Analytics::Services::AllFrom(r));
        return r;
    }

    void DesignEvent(const std::string& name, const nlohmann::ordered_json& p) override {
        calls.push_back({"G", name, p.dump()});
    }
    void AdEvent(game::services::GameStatsAdAction action, game::services::GameStatsAdType type,
                 const std::string& network, const std::string& placement) override {
        nlohmann::ordered_json p;
        p["action"] = ToString(action);
        p["ad_type"] = ToString(type);
        p["ad_network"] = network;
        p["placement"] = placement;
        calls.push_back({"G", "ad", p.dump()});
    }
    void ProgressionEvent(game::services::GameStatsProgressionStatus status,
                          const std::string& progression) override {
        nlohmann::ordered_json p;
        p["status"] = ToString(status);
        p["progression"] = progression;
        calls.push_back({"G", "progression", p.dump()});
    }
    void ResourceEvent(game::services::GameStatsFlowType flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override {
        nlohmann::ordered_json p;
        p["flow"] = ToString(flow);
        p["currency"] = currency;
        // The float widens to double before it is printed: 5 becomes 5.0, and 0.1f becomes
        // 0.10000000149011612.
        p["amount"] = amount;
        p["item_type"] = itemType;
        p["item_id"] = itemId;
        calls.push_back({"G", "resource", p.dump()});
    }
    void LogEvent(const std::string& name, const game::services::AnalyticsStringParams& p) override {
        calls.push_back({"A", name, Dump(p)});
    }
    void ReportEvent(const std::string& name, const std::string& json) override {
        // The text is kept as given and not parsed, so its spacing counts in a comparison.
        calls.push_back({"M", name, json});
    }
    void TrackEvent(const std::string& name, const game::services::AnalyticsStringParams& p) override {
        calls.push_back({"T", name, Dump(p)});
    }
    void Activate(const std::string& apiKey, bool isUpdate) override {
        activations.push_back({apiKey, isUpdate});
    }
    void AdImpression(const game::services::AdsImpressionInfo& info, const std::string& placement) override {
        // Plain text rather than JSON: the network, a space, the placement.
        calls.push_back({"G", "impression", info.AdNetwork + " " + placement});
    }

    // The calls of one service with that event name.
    std::vector<Call> Of(const std::string& service, const std::string& event) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.service == service && c.event == event) out.push_back(c);
        return out;
    }

    std::vector<Call> calls;
    std::vector<std::pair<std::string, bool>> activations;

private:
    static std::string Dump(const game::services::AnalyticsStringParams& p) {
        // Starting from an object makes empty parameters come out as {}; a default value would
        // give null.
        auto o = nlohmann::ordered_json::object();
        for (auto& [k, v] : p) o[k] = v;
        return o.dump();
    }
};

// GoogleTest finds this through the namespace of Call and prints a failed comparison as text
// instead of raw bytes.
inline void PrintTo(const RecordingAnalytics::Call& c, std::ostream* os) {
    *os << c.service << " " << c.event << " " << c.params;
}

}  // namespace testsupport
