// The dialogs that end or interrupt a level: won, lost, and the revive offer with its countdown. Each
// shows its record and raises plain events; the game screen decides what they do.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/sound/sound_2d.h"
#include "game/level/level_completed_data.h"
#include "game/level/revive_data.h"
#include "game/screens/loading/rect_progress_bar.h"
#include "game/screens/views/assignable_view.h"

namespace game::services {
class AdsPlacementObject;
}

namespace game::screens {

// Keeps the dialog's button wires and removes them when the dialog goes.
class DialogWires {
public:
    void Add(const engine::Ref<engine::ui::Button>& button, std::function<void()> onClick);
    void Clear();
    ~DialogWires() { Clear(); }

private:
    struct Wire {
        engine::Ref<engine::ui::Button> button;
        engine::EventHandlerId id;
    };
    std::vector<Wire> _wires;
};

class WinScreen : public AssignableView<level::LevelCompletedData> {
public:
    static constexpr float kStarInterval = 0.2f;

    struct Parts {
        engine::Ref<engine::ui::Text> levelNumber;
        std::vector<engine::Ref<ViewBase>> stars;  // in display order
        engine::Ref<RectProgressBar> progress;
        engine::Ref<engine::ui::Button> continueButton, restartButton;
    };
    // Wires the buttons, hides the stars and lets each star sound as it shows.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }
    foundation::Sound2D& OnShownSound() { return _onShownSound; }

    // The win's ad, shown before a button is reported.
    void AssignAds(std::shared_ptr<services::AdsPlacementObject> ads) { _ads = std::move(ads); }

    // Raised once per showing, after the ad.
    engine::Event<> ContinueClicked;
    engine::Event<> RestartClicked;

    void OnDestroy() override;

protected:
    void OnAssign(const level::LevelCompletedData& data) override;
    // Analytics, the sound, then the stars one after another.
    void OnShown() override;
    // Hides the stars and drops the ones still waiting to show.
    void OnHiden() override;

private:
    engine::tasks::Task<void> Report(bool restart);
    void CancelStars();

    Parts _parts;
    foundation::Sound2D _onShownSound{foundation::SoundType::WinLevel};
    std::shared_ptr<services::AdsPlacementObject> _ads;
    std::vector<engine::rx::DisposablePtr> _starShows;
    std::vector<std::pair<engine::Ref<ViewBase>, engine::EventHandlerId>> _starSounds;
    bool _acted = false;  // a button was taken in this showing
    DialogWires _wires;
};

class LoseScreen : public AssignableView<level::LevelCompletedData> {
public:
    struct Parts {
        engine::Ref<engine::ui::Text> levelNumber;
        engine::Ref<engine::ui::Button> continueButton;  // opens the chest
        engine::Ref<engine::ui::Button> restartButton, closeButton;
        engine::Ref<engine::GameObject> adsIcon;  // the ad mark on the chest button
    };
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    void ShowAdsIcon(bool show);
    bool IsAdsAvailable() const { return _isAdsAvailable; }

    // One of them per showing.
    engine::Event<> OpenChestClicked;
    engine::Event<> RestartClicked;
    engine::Event<> CloseClicked;

    void OnDestroy() override { _wires.Clear(); }

protected:
    void OnAssign(const level::LevelCompletedData& data) override;
    void OnShown() override;

private:
    void Raise(engine::Event<>& event);

    Parts _parts;
    foundation::Sound2D _onShownSound{foundation::SoundType::LoseLevel};
    bool _isAdsAvailable = false;
    bool _acted = false;
    DialogWires _wires;
};

class ReviveScreen : public AssignableView<level::ReviveData> {
public:
    struct Parts {
        engine::Ref<engine::ui::Image> timer;  // filled: the share of the offer left
        engine::Ref<engine::ui::Button> watchAdsButton, payGoldButton, closeButton;
        engine::Ref<engine::ui::Text> revivePrice;
    };
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    // Whether the price can be paid now; the pay button works only then. Set before Assign.
    void SetCanPay(bool canPay);

    engine::Event<> WatchAdsClicked;
    engine::Event<> PayGoldClicked;
    // When the offer runs out (or there is none); never by a tap on close.
    engine::Event<> CloseClicked;

    // A tap on close: the rest of the bar is halved.
    void AddCloseOffset();
    float ReviveProgress() const { return _reviveProgress; }

    void OnDestroy() override;

protected:
    // Starts the countdown (or closes at once when there is no offer).
    void OnAssign(const level::ReviveData& data) override;
    void OnShown() override;
    // Stops the countdown and its wait.
    void OnHiden() override;

private:
    void StopCountdown();

    Parts _parts;
    engine::rx::DisposablePtr _timerProcess, _closeWaitor;
    float _closeOffet = 0;
    float _reviveProgress = 1;
    bool _canPay = true;
    DialogWires _wires;
};

}  // namespace game::screens
