// The developer panel of the game scene (development builds only): level jumps, god mode, booster
// counts, the camera's default field of view and the cheat ads provider. Hidden until the E key or a touch
// of three fingers opens it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/game_info.h"
#include "game/meta/boosters/booster_id.h"
#include "game/screens/dev/cheats.h"
#include "game/screens/dev/dev_text_field.h"

namespace game::play {
class CameraController;
}

namespace game::screens {

class AnimatedButton;

// A button that reads "label: On" or "label: Off".
class DevToggle final : public engine::Component {
public:
    struct Def {
        engine::Ref<AnimatedButton> button;
        engine::Ref<engine::ui::Text> label;
        std::string name;
    };
    explicit DevToggle(Def def) : _def(std::move(def)) {}
    bool IsOn() const { return _isOn; }
    void SetIsOnWithoutNotify(bool on);
    void SetIsOn(bool on);
    engine::Event<bool> Changed;

protected:
    void Awake() override;

private:
    void Refresh();
    Def _def;
    bool _isOn = false;
};

class CheatMenu final : public engine::Component, public engine::di::IInjectable {
public:
    struct Def {
        engine::Ref<engine::ui::Canvas> canvas;
        engine::Ref<AnimatedButton> close, nextLevel, prevLevel, goToLevel, godMode, applyFOVButton;
        engine::Ref<DevTextField> levelNumber, fovInput;
        engine::Ref<engine::ui::Text> godModeText;
        engine::Ref<InfiniteReviveCheat> revive;
        engine::Ref<BoostersCheat> boosters;
        std::vector<engine::Ref<CheatBoosterButton>> boosterButtons;
        engine::Ref<DevToggle> adsToggle;
        // Where the level buttons go: the levels loader by default.
        std::function<void(int index)> load;
        std::function<void()> loadNext, loadPrevious;
        bool developmentBuild = kDevelopmentBuild;
    };
    explicit CheatMenu(Def def);

    void Inject(engine::di::Injector& in) override;
    void SetCamera(engine::Ref<play::CameraController> camera) { _camera = std::move(camera); }
    // Where the level buttons go instead of the levels loader (the gallery, tests).
    void SetLoaders(std::function<void(int index)> load, std::function<void()> next,
                    std::function<void()> previous);
    // Whether the key and the gesture open the panel (the build's kind unless a test says otherwise).
    void SetDevelopmentBuild(bool on) { _def.developmentBuild = on; }
    InfiniteReviveCheat* Revive() const { return _def.revive.Get(); }
    BoostersCheat* Boosters() const { return _def.boosters.Get(); }
    const Def& Parts() const { return _def; }

    void Show();
    void Hide();
    bool IsShown() const;
    void SwitchGodMode();
    void LoadLevelByNumber();
    void ApplyFOV();
    void OnChangeBoosterClicked(meta::BoosterID id, int count);

protected:
    void Awake() override;
    void Update() override;

private:
    Def _def;
    engine::Ref<play::CameraController> _camera;
};

// Builds the hidden panel on a canvas of its own, over every screen.
class CheatMenuLook {
public:
    static constexpr int kSortingOrder = 900;
    static CheatMenu* Build(engine::Transform* parent = nullptr);
};

}  // namespace game::screens
