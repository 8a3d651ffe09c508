// The scrolling level map of the main menu: one node per catalogue level along the repeating path, the
// marker on the chosen level, drag (and mouse wheel) scrolling with inertia and a springy limit around the
// current level, and the choice of a level by a tap on its node.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/rx/disposable.h"
#include "game/components/map_layout.h"
#include "game/data/level_saved_data.h"
#include "game/foundation/float_min_max.h"
#include "game/foundation/template_instance.h"
#include "game/play/level_state_data.h"
#include "game/screens/map/level_view.h"

namespace game::play {
class MainMenuController;
class MainMenuInputPanel;
}  // namespace game::play

namespace game::screens {

class LevelsListView final : public engine::Component {
public:
    static constexpr float kMaxLimitOffset = 6;
    static constexpr int kIndexRange = 15;
    static constexpr float kFirstWinGlideDelay = 0.7f;  // seconds of game time
    static constexpr float kWheelStep = 0.8f;           // world units a mouse-wheel notch scrolls

    struct Def {
        engine::Ref<engine::GameObject> viewsContainer{};
        foundation::TemplatePtr nodeTemplate{};
        engine::Ref<LevelSelector> selector{};
        engine::Ref<engine::render::Camera> camera{};
        engine::Ref<play::MainMenuInputPanel> input{};
        engine::Ref<components::BackgroundScroll> backgroundScroll{};
        engine::Ref<components::ArrayPositionsGetter> positionsGetter{};
        engine::Ref<play::MainMenuController> controller{};
        float maxLimitOffset = kMaxLimitOffset;
    };
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    // Builds the map from the catalogue and the saved levels, and listens to the input panel.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the nodes (once) and focuses the current level; a current level past the last node (every
    // level won) selects and focuses the last node and leaves the saved current level as it is.
    void Assign(const std::vector<data::LevelSavedData>& levels, int current);
    void OnScrolling(float delta);
    void OnClick(engine::Vector2 screenPosition);
    void OnViewClicked(LevelView& view);

    // The node of a level; null when there is none (an index outside the map).
    LevelView* GetLevelView(int index) const;
    float GetIndexPosition(int index) const;
    int ViewsCount() const { return static_cast<int>(_views.size()); }
    const std::vector<play::LevelStateData>& Levels() const { return _levels; }
    float CurrentPosition() const { return _currentPosition; }
    const foundation::FloatMinMax& PositionLimit() const { return _positionLimit; }
    int SelectedIndex() const { return _selectedIndex; }
    LevelView* LastSelected() const { return _lastSelected.Get(); }

    void CalculatePositionLimit(int currentIndex, int indexRange);
    void FocusOnPosition(float position);

private:
    void Init();
    void Move(float position);
    void HandleScrollDelta(float delta);
    float ViewHeight() const;
    void Listen();
    void Unlisten();

    Def _def;
    std::vector<play::LevelStateData> _levels;
    std::vector<engine::Ref<LevelView>> _views;
    float _initialContainerY = 0;
    float _currentPosition = 0;
    engine::Ref<LevelView> _lastSelected;
    int _selectedIndex = 0;
    foundation::FloatMinMax _positionLimit;
    bool _freeMovement = false;
    float _lastDelta = 0;
    engine::rx::DisposablePtr _firstWinGlide;
    std::vector<engine::EventHandlerId> _inputHandlers;
};

}  // namespace game::screens
