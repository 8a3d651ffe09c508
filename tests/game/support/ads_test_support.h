// Helpers of the ads tests: a provider answering when told, and the saved data the placement rules read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/task.h"
#include "game/data/db.h"
#include "game/data/loacal_data_storage.h"
#include "game/services/ads_type.h"
#include "game/services/i_ads_provider.h"

namespace testsupport {

// Records every show; readiness and showing are set by the test, results are given with Answer.
class ScriptedAdsProvider final : public game::services::IAdsProvider {
public:
    struct Show {
        game::services::AdsType type;
        std::string placement;
        game::services::AdsResultCallback callback;
    };
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool showing = false;
    std::vector<Show> shows;

    bool IsRewardedAdReady() override { return rewardedReady; }
    bool IsInterstitialAdReady() override { return interstitialReady; }
    bool IsAdsShowing() override { return showing; }
    void ShowRewardAds(game::services::AdsResultCallback cb, const std::string& placement) override {
        shows.push_back({game::services::AdsType::Rewarded, placement, std::move(cb)});
    }
    void ShowInterstitial(game::services::AdsResultCallback cb, const std::string& placement) override {
        shows.push_back({game::services::AdsType::Interstitial, placement, std::move(cb)});
    }
    // Ends the latest show.
    void Answer(game::services::AdsResult result) {
        if (auto cb = std::move(shows.back().callback)) cb(result);
    }
};

// A catalogue of one level, so the facade initialises without assets.
class OneLevelContent final : public game::data::IDataContentService {
public:
    engine::tasks::Task<std::vector<std::shared_ptr<game::data::Level>>> Levels() override {
        return engine::tasks::FromResult(std::vector<std::shared_ptr<game::data::Level>>{
            std::make_shared<game::data::Level>(0, game::data::Setting("Default", "Stone"))});
    }
};

// Installs a freshly initialised data facade over the current data directory; removes it when it goes.
class ScopedDb {
public:
    ScopedDb() {
        game::data::Db::SetInstance(std::make_unique<game::data::Db>(
            std::make_shared<game::data::LoacalDataStorage>(), std::make_shared<OneLevelContent>()));
        game::data::Db::Instance().Initialize().GetResult();
    }
    ~ScopedDb() { game::data::Db::SetInstance(nullptr); }
    game::data::Db& operator*() const { return game::data::Db::Instance(); }
    game::data::Db* operator->() const { return &game::data::Db::Instance(); }
};

}  // namespace testsupport
