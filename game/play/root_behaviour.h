// The start-up of the game from its first scene: the level objects' preload, the frame rate, the
// simulated ads until remote configuration switches the real ones, the saved data and settings, the
// shop, the persistent level loader, then the main menu (a returning player) or the game scene with the
// current level (the first launch).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/text_renderer.h"
#include "engine/tasks/task.h"

namespace game::meta {
class Shop;
}
namespace game::services {
class AppServicesInitializer;
class ApplicationLifetimeAds;
class MediationAdsController;
}  // namespace game::services

namespace game::play {

class RootBehaviour final : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kFakeLoadingDuration = 2.6f;
    static constexpr float kGameLoadedReportDelay = 1.0f;  // seconds of game time
    static constexpr const char* kLevelObjectsLabel = "lvlObject";

    // The first scene's collaborators.
    struct Def {
        std::shared_ptr<engine::audio::AudioMixer> audioMixer;
        engine::Ref<meta::Shop> shop;
        engine::Ref<services::ApplicationLifetimeAds> lifetimeAds;
        engine::Ref<services::AppServicesInitializer> appServicesInitializer;
        engine::Ref<services::MediationAdsController> mediationAdsController;
        // Where progress and a start-up failure are written (the loading screen's stand-in).
        engine::Ref<engine::render::TextRenderer> status;
    };
    void SetDef(Def def) { _def = std::move(def); }

    // A new persistent "LevelsController" object with the level loader.
    static void CreateLevelsController();

    // The whole start: the steps of creation, then the asynchronous sequence. A failure of the saved data,
    // the catalogue or the configuration stops it with a message on screen and in the log (the headless
    // program then quits); nothing is left waiting.
    void Start() override;

private:
    engine::tasks::Task<void> Run();
    void Fail(const std::string& message);
    static void FailStart(const std::string& message, engine::render::TextRenderer* status);

    Def _def;
};

}  // namespace game::play
