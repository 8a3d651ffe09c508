// Building, scrolling and choosing on the level map.
#include "game/screens/map/levels_list_view.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "game/data/db.h"
#include "game/foundation/executable.h"
#include "game/foundation/renderer_extensions.h"
#include "game/play/main_menu_controller.h"
#include "game/play/main_menu_input_panel.h"

namespace game::screens {

namespace {

// Builds the level map, scrolls it and turns taps into a chosen level. Start runs Init, then
// Assign, then Listen: Init comes first because it records the container's resting height and
// gives the path its tile height, and Assign relies on both. Drags, the mouse wheel and Update's
// spring and inertia share _currentPosition and _lastDelta, and Move turns a position into offsets
// for the background and the nodes. A tap goes through OnClick to the node, whose Clicked event
// comes back to OnViewClicked, where the selection is stored and passed to the controller.
float SmoothStep01(float t) {
    return 3 * t * t - 2 * t * t * t;
}

}  // namespace

// The container's y after being placed at the bottom of the view becomes scroll position zero,
// which Move subtracts from. The tile height is read only after the background's own Init, and the
// path gets it before Assign asks for positions.
void LevelsListView::Init() {
    engine::render::Camera* camera = _def.camera.Get();
    components::BackgroundScroll* background = _def.backgroundScroll.Get();
    components::ArrayPositionsGetter* positions = _def.positionsGetter.Get();
    if (background) background->Init();
    if (positions) positions->Init();
    if (positions && background) positions->SetHeight(background->TileHeight());
    if (engine::GameObject* container = _def.viewsContainer.Get(); container && camera) {
        components::PlaceAtViewBottom(container->GetTransform(), *camera);
        _initialContainerY = container->GetTransform().Position().y;
    }
}

void LevelsListView::Start() {
    Init();
    data::Db& db = data::Db::Instance();
    std::shared_ptr<data::User> user = db.User();
    const size_t count = db.Content().Levels().size();
    std::vector<data::LevelSavedData> levels;
    levels.reserve(count);
    // Gives one entry per catalogue level whatever the save holds: with 10 levels and 7 saved
    // entries, the last three are default ones, and saved entries beyond the catalogue are
    // ignored.
    for (size_t i = 0; i < count; ++i)
        levels.push_back(user && i < user->LevelsData().size() ? user->LevelsData()[i]
                                                               : data::LevelSavedData());
    Assign(levels, user ? user->CurrentLevel() : 0);
    Listen();
}

void LevelsListView::Listen() {
    play::MainMenuInputPanel* input = _def.input.Get();
    if (!input) return;
    // A drag moves the map with the finger: the panel's step (screen inches) in world units.
    if (engine::render::Camera* camera = _def.camera.Get())
        input->SetSencetivity(2 * camera->OrthographicSize() / engine::platform::Screen::Dpi());
    engine::Ref<LevelsListView> self(this);
    // The order of these four additions is a rule: Unlisten removes the handlers by their index in
    // _inputHandlers. Each handler holds a Ref and checks it, so a call after the map is gone does
    // nothing.
    _inputHandlers.push_back(input->Scrolling.Add([self](float delta) {
        if (LevelsListView* map = self.Get()) map->OnScrolling(delta);
    }));
    // While a finger is down Update must not add inertia to the drag; when it lifts, the last drag
    // delta carries the map on.
    _inputHandlers.push_back(input->TouchStarted.Add([self] {
        if (LevelsListView* map = self.Get()) map->_freeMovement = false;
    }));
    _inputHandlers.push_back(input->TouchEnded.Add([self] {
        if (LevelsListView* map = self.Get()) map->_freeMovement = true;
    }));
    _inputHandlers.push_back(input->Clicked.Add([self](engine::Vector2 at) {
        if (LevelsListView* map = self.Get()) map->OnClick(at);
    }));
}

void LevelsListView::Unlisten() {
    play::MainMenuInputPanel* input = _def.input.Get();
    // The vector is empty if Listen did not run or found no panel, and then there are no ids to
    // index.
    if (input && _inputHandlers.size() == 4) {
        input->Scrolling.Remove(_inputHandlers[0]);
        input->TouchStarted.Remove(_inputHandlers[1]);
        input->TouchEnded.Remove(_inputHandlers[2]);
        input->Clicked.Remove(_inputHandlers[3]);
    }
    _inputHandlers.clear();
}

void LevelsListView::OnDestroy() {
    Unlisten();
    if (_firstWinGlide) _firstWinGlide->Dispose();
}

// A level counts as available when it is the first or the one before it is completed. With levels
// 0 and 1 completed and 2 not, the flag is true for 0, 1 and 2 and false for 3.
void LevelsListView::Assign(const std::vector<data::LevelSavedData>& levels, int current) {
    if (!_views.empty()) return;  // the map is built once
    _levels.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
        const bool available = i == 0 || levels[i - 1].IsCompleted();
        _levels.emplace_back(static_cast<int>(i), levels[i], available);
    }
    components::ArrayPositionsGetter* getter = _def.positionsGetter.Get();
    engine::GameObject* container = _def.viewsContainer.Get();
    // Returning here leaves _views empty, so a later call may still build the map; that is why
    // _levels is cleared at the top.
    if (!getter || !container || !_def.nodeTemplate || _levels.empty()) return;
    const std::vector<engine::Vector3> points = getter->GetPositions(static_cast<int>(_levels.size()));
    engine::Ref<LevelsListView> self(this);
    for (size_t i = 0; i < _levels.size(); ++i) {
        auto& view =
            foundation::InstantiateComponent<LevelView>(_def.nodeTemplate, &container->GetTransform());
        view.GetTransform().SetLocalPosition(points[i]);
        view.Assign(_levels[i]);
        view.Show();
        view.Clicked.Add([self](LevelView& clicked) {
            if (LevelsListView* map = self.Get()) map->OnViewClicked(clicked);
        });
        view.AssignSelector(_def.selector.Get());
        _views.emplace_back(&view);
    }

    // Every level won: the map stands on the last node.
    const int last = static_cast<int>(_views.size()) - 1;
    const int shown = std::clamp(current, 0, last);
    // Must follow the loop above, because the upper limit depends on the number of nodes in
    // _views.
    CalculatePositionLimit(shown, kIndexRange);
    _currentPosition = getter->GetPositionByIndex(shown);
    FocusOnPosition(_currentPosition);

    const std::optional<play::LastPlayedLevelData> won = play::MainMenuController::LastPlayedLevel();
    LevelSelector* selector = _def.selector.Get();
    // Tests the unclamped current: with 20 nodes and current 20, shown is 19 but every level is
    // won, so there is no new level to glide to. In the glide case _lastSelected stays unset,
    // otherwise OnViewClicked would take the delayed call for a repeated click and return.
    if (won && shown > 0 && current <= last) {
        // The marker starts on the level just won and glides on to the new current one.
        if (selector) selector->SetAtTarget(_views[static_cast<size_t>(shown - 1)]->GetGameObject());
        _firstWinGlide = foundation::Executable::Delay(kFirstWinGlideDelay, [self, shown] {
            LevelsListView* map = self.Get();
            if (!map) return;
            if (LevelView* view = map->GetLevelView(shown)) map->OnViewClicked(*view);
        });
        return;
    }
    _selectedIndex = shown;
    _lastSelected = _views[static_cast<size_t>(shown)];
    if (selector) selector->SetAtTarget(_lastSelected->GetGameObject());
}

// Height of the visible area in world units on the plane z = 0. Without a camera it is 0, and the
// half-view offsets that use it vanish.
float LevelsListView::ViewHeight() const {
    engine::render::Camera* camera = _def.camera.Get();
    return camera ? foundation::RendererExtensions::GetWorldRect(*camera, 0).height : 0;
}

// Limits are path positions a number of levels either side of the current one. For index 20, range
// 15 and 30 nodes, Min is the position of index 1 and Max that of index 32, less half a view. The
// upper index can lie past the last node, so the getter has to answer for indexes that have no
// node.
void LevelsListView::CalculatePositionLimit(int currentIndex, int indexRange) {
    components::ArrayPositionsGetter* getter = _def.positionsGetter.Get();
    if (!getter) return;
    const int n = static_cast<int>(_views.size());
    _positionLimit.Min = getter->GetPositionByIndex(std::max(0, currentIndex - indexRange - 4));
    _positionLimit.Max =
        getter->GetPositionByIndex(std::min(currentIndex + indexRange + 2, n + 2)) - ViewHeight() * 0.5f;
}

// Brings a path position to the middle of the view, but not below the start of the map. With a
// half view of 5, position 12 scrolls to 7 and position 3 scrolls to 0.
void LevelsListView::FocusOnPosition(float position) {
    const float half = ViewHeight() * 0.5f;
    if (position < half) {
        _currentPosition = 0;
        Move(0);
    } else {
        Move(position - half);
        _currentPosition = position - half;
    }
}

// A growing position moves the nodes down: from a resting y of -5, position 7 puts the container
// at -12. It does not store the position; callers keep _currentPosition in step.
void LevelsListView::Move(float position) {
    if (components::BackgroundScroll* background = _def.backgroundScroll.Get())
        background->SetPosition(position);
    if (engine::GameObject* container = _def.viewsContainer.Get()) {
        engine::Vector3 p = container->GetTransform().Position();
        p.y = _initialContainerY - position;
        container->GetTransform().SetPosition(p);
    }
}

void LevelsListView::OnScrolling(float delta) {
    _lastDelta = delta;
    HandleScrollDelta(delta);
}

// Past a limit the drag meets resistance and is pulled back. With a slack of 6, Max 40 and
// position 43, over is 3 and d is 0.5, so a delta of -1 moves the map only to 43.5. With a frame
// of 0.02 s the pull is SmoothStep01(0.3) = 0.216, which gives about 42.74.
void LevelsListView::HandleScrollDelta(float delta) {
    const float a = _def.maxLimitOffset;
    const float min = _positionLimit.Min, max = _positionLimit.Max;
    float over = 0, edge = 0;
    if (_currentPosition < min) {
        over = min - _currentPosition;
        edge = min;
    } else if (_currentPosition > max) {
        over = _currentPosition - max;
        edge = max;
    }
    const float d = a > 0 ? over / a : 1;
    const float moved = _currentPosition - delta * (1 - engine::Mathf::Clamp01(d));
    // A step that starts inside the limits can overshoot them by the slack at most. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp requires; a short
    // map can have Max below Min.
    _currentPosition = std::clamp(moved, min - a, std::max(min - a, max + a));
    if (over != 0) {
        const float e = SmoothStep01(engine::Mathf::Clamp01(over * d * 10 * engine::Time::DeltaTime()));
        _currentPosition = edge * e + moved * (1 - e);
    }
    Move(_currentPosition);
}

// One source moves the map per frame: the wheel first, then the spring back to a limit, then
// inertia. The early return after the wheel keeps its step from being applied again as inertia in
// the same frame.
void LevelsListView::Update() {
    const float dt = engine::Time::DeltaTime();
    const float wheel = engine::platform::Input::MouseScrollDelta().y;
    if (wheel != 0) {
        // The wheel turned away from the player shows the levels further up, with the drag's inertia.
        _freeMovement = true;
        OnScrolling(-wheel * kWheelStep);
        return;
    }
    const float min = _positionLimit.Min, max = _positionLimit.Max;
    if (_currentPosition < min || _currentPosition > max) {
        const float edge = _currentPosition < min ? min : max;
        const float distance = _currentPosition < min ? min - _currentPosition : _currentPosition - max;
        // Inertia is dropped outside the limits, or it would push against the spring once the map
        // is back inside.
        _lastDelta = 0;
        const float s = SmoothStep01(engine::Mathf::Clamp01(distance * 2 * dt));
        _currentPosition = (1 - s) * _currentPosition + s * edge;
        Move(_currentPosition);
    } else if (_freeMovement) {
        // Fades the speed towards zero: a frame of 0.02 s takes off 6%. The clamp makes a frame
        // longer than a third of a second stop the map instead of reversing it.
        _lastDelta += (0 - _lastDelta) * engine::Mathf::Clamp01(dt * 3);
        HandleScrollDelta(_lastDelta);
    }
}

void LevelsListView::OnClick(engine::Vector2 screenPosition) {
    engine::render::Camera* camera = _def.camera.Get();
    engine::Vector3 world;
    if (!camera || !camera->ScreenToPlanePoint(screenPosition, world)) return;
    // Looks for the view on the object that owns the collider, so a node needs both on the same
    // object. The first node found takes the tap, even if several overlap.
    for (engine::physics::Collider* hit : engine::physics::Physics::OverlapSphere(world, 0.01f)) {
        if (LevelView* view = hit->GetGameObject().GetComponent<LevelView>()) {
            view->InvokeClick();
            return;
        }
    }
}

void LevelsListView::OnViewClicked(LevelView& view) {
    // A click on the node already chosen starts no new glide and does not call the controller
    // again.
    if (_lastSelected.Get() == &view) return;
    _lastSelected = &view;
    view.Select(false);
    _selectedIndex = view.Data() ? view.Data()->Index : 0;
    if (play::MainMenuController* controller = _def.controller.Get())
        controller->SetCurrentLevelIndex(_selectedIndex);
}

// Callers must check for null, since the delayed glide and the coin effect may ask for an index
// that has no node.
LevelView* LevelsListView::GetLevelView(int index) const {
    if (index < 0 || index >= static_cast<int>(_views.size())) return nullptr;
    return _views[static_cast<size_t>(index)].Get();
}

float LevelsListView::GetIndexPosition(int index) const {
    components::ArrayPositionsGetter* getter = _def.positionsGetter.Get();
    return getter ? getter->GetPositionByIndex(index) : 0;
}

}  // namespace game::screens
