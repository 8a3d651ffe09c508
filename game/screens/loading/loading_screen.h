// The start-up loading screen: the loading process's progress as a bar and a percentage; it removes
// itself shortly after the process completes. And the curtain kept across scenes that hides a level
// while it loads.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/tasks/task.h"
#include "engine/ui/text.h"
#include "game/foundation/sound/sound_2d.h"
#include "game/screens/loading/rect_progress_bar.h"
#include "game/screens/views/view_base.h"

namespace engine::assets {
class AssetCatalogue;
}

namespace game::screens {

class LoadingScreen : public engine::Component {
public:
    static constexpr const char* kTemplateAddress = "UI/LoadingScreen.tpl";
    static constexpr int kHideDelayMs = 100;

    struct Def {
        engine::Ref<RectProgressBar> progressBar;
        engine::Ref<engine::ui::Text> percents;
    };
    void SetDef(Def def) { _def = std::move(def); }

    // "{0}%" with progress × 100 in single precision, rounded half to even.
    static std::string PercentText(float progress);

    void Show(engine::rx::Observable<float> process);
    void DisplayProgress(float progress);
    void Hide();

    // Kept across scene loads; listens to the loading service until it goes.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::tasks::Task<void> OnLoadingCompleted();

    Def _def;
    foundation::Sound2D _onShowSound{foundation::SoundType::LoadingStart};
    engine::rx::DisposablePtr _progressSubscription;
    engine::EventHandlerId _loadingStarted = 0;
};

// One curtain for the whole run: the first made is the one used, a later one removes itself.
class InGameLoadingScreen : public ViewBase {
public:
    static constexpr float kDefaultDuration = 0.3f;

    void SetDuration(float seconds) { _duration = seconds; }

    // Draws the curtain; completes after its duration of game time. Without a curtain, at once.
    static engine::tasks::Task<void> FadeOut();
    // Lifts the curtain (nothing without one).
    static void FadeIn();
    static InGameLoadingScreen* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    float _duration = kDefaultDuration;
};

// "UI/LoadingScreen.tpl" (the start-up screen) and "UI/InGameLoadingScreen.tpl" (the curtain).
struct LoadingLooks {
    static constexpr const char* kCurtainAddress = "UI/InGameLoadingScreen.tpl";
    static void RegisterTemplates(engine::assets::AssetCatalogue& catalogue);
    static LoadingScreen* BuildLoadingScreen(engine::Transform* parent = nullptr);
    static InGameLoadingScreen* BuildCurtain(engine::Transform* parent = nullptr);
    // The bar in the shared look (the loading screen's, the win dialog's).
    static RectProgressBar* BuildProgressBar(engine::Transform& parent, engine::Vector2 position,
                                             engine::Vector2 size);
};

}  // namespace game::screens
