// Loading the ads configuration.
#include "game/services/ads_initializer.h"

#include "game/services/ads.h"
#include "game/services/ads_config.h"

namespace game::services {

namespace {
// Starts reading the configuration when the component awakes and hands it to Ads once the read
// ends; the task is detached, so Awake does not wait for it.
engine::tasks::Task<void> LoadConfig() {
    auto load = AdsConfig::Load();
    std::shared_ptr<AdsConfig> config = co_await load;
    Ads::SetConfig(std::move(config));
}
}  // namespace

void AdsInitializer::Awake() {
    LoadConfig().Forget();
}

}  // namespace game::services
