// The widgets of the in-level display: the resource counter (coins), the star slots that fill as stars
// are picked up, and the level's progress bar.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/foundation/flying_ui_particle.h"
#include "game/meta/resource_template.h"
#include "game/meta/resources_storage.h"
#include "game/screens/views/view_base.h"

namespace game::level {
struct CollectableObjectCollectedEvent;
}
namespace game::meta {
class ResourcesController;
class ResourcesViewDataConfig;
}  // namespace game::meta
namespace game::play {
class CameraController;
class LevelProgress;
}  // namespace game::play

namespace game::screens {

// Idle flying-resource effects by resource id, made on first need and reused, so a gain makes nothing new
// once each kind has flown.
class FlyingParticlesPool : public engine::Component {
public:
    void SetViewData(std::shared_ptr<meta::ResourcesViewDataConfig> viewData) {
        _viewData = std::move(viewData);
    }
    // An effect that is not playing, with the resource's icon.
    foundation::FlyingUIParticle* Get(const std::string& resourceId);

private:
    std::shared_ptr<meta::ResourcesViewDataConfig> _viewData;
    std::map<std::string, std::vector<engine::Ref<foundation::FlyingUIParticle>>> _idle;
};

class ResourceView : public ViewBase, public engine::di::IInjectable {
public:
    struct Def {
        meta::ResourceTemplate resource{"Gold"};
        engine::Ref<engine::ui::RectNode> attractionPoint;
        engine::Ref<engine::ui::Image> image;
        bool keepDefaultSprite = false;
        engine::Ref<engine::ui::Text> textCount;
        // Seconds of counting by the size of the change; 0.6 s whatever the size unless set.
        engine::anim::AnimationCurve changeTime = engine::anim::AnimationCurve::Linear(0, 0.6f, 1, 0.6f);
        engine::Ref<FlyingParticlesPool> pool;
    };
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }
    // The camera of the level, the resources and their looks; then starts counting.
    void Inject(engine::di::Injector& in) override;
    // Without the scene's container (tests, the gallery).
    void SetServices(std::shared_ptr<meta::ResourcesController> resources,
                     std::shared_ptr<meta::ResourcesViewDataConfig> viewData, engine::render::Camera* camera);

    // Jumps to the total count (every level load).
    void ResetCount();
    void DisplayCount(int count);
    int ShownValue() const { return _lastValue; }
    int TargetValue() const { return _currentValue; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();
    void Unlisten();
    int TotalCount() const;
    void OnResourceChanged(const meta::ResourcesStorage::ResourceChange& change);
    void StartChangingText();
    void SpawnEffect(const foundation::ValueChange& delta, engine::Vector3 position);

    Def _def;
    std::shared_ptr<meta::ResourcesController> _resources;
    std::shared_ptr<meta::ResourcesViewDataConfig> _viewData;
    engine::Ref<play::CameraController> _cameraController;
    engine::Ref<engine::render::Camera> _camera;
    engine::rx::DisposablePtr _textChange;
    int _lastValue = 0, _currentValue = 0;
    engine::EventHandlerId _levelListener = 0, _globalListener = 0;
};

// A star slot: the filled star shows when collected.
class StarView : public ViewBase {
public:
    void SetIcon(engine::ui::Image* icon) { _icon = icon; }
    void HideIcon();
    void OnStarCollected();
    bool IsFilled() const;

private:
    engine::Ref<engine::ui::Image> _icon;
};

class StarsPanel : public ViewBase {
public:
    static constexpr float kFlightTime = 0.7f;

    struct Def {
        std::vector<engine::Ref<StarView>> stars;                   // in fill order
        std::vector<engine::Ref<engine::ui::RectNode>> flingStars;  // one flying star per slot
        engine::Ref<engine::render::Camera> camera;
    };
    void SetDef(Def def);
    void SetCamera(engine::render::Camera* camera) { _def.camera = camera; }
    const Def& GetDef() const { return _def; }

    // Empties the slots and stops flights (every level load).
    void ResetStars();
    void HandleCollectedObject(const level::CollectableObjectCollectedEvent& event);
    int CurrentStarIndex() const { return _currentStarIndex; }

    void Awake() override;
    void OnDestroy() override;

private:
    Def _def;
    std::vector<engine::tween::Tween> _flights;
    int _currentStarIndex = 0;
    engine::rx::DisposablePtr _subscription;
};

class LevelProgressView : public ViewBase, public engine::di::IInjectable {
public:
    struct Def {
        engine::Ref<engine::ui::Image> progress;  // filled
        float fillSpeed = 1;                      // fill units per second
    };
    void SetDef(Def def) { _def = std::move(def); }
    void Inject(engine::di::Injector& in) override;
    void SetLevelProgress(std::shared_ptr<play::LevelProgress> progress);

    void ShowProgress(float progress);
    void SetCurrent(float value);
    float Shown() const { return _lastValue; }

    void OnDestroy() override;

private:
    Def _def;
    std::shared_ptr<play::LevelProgress> _levelProgress;
    float _lastValue = 0, _currentValue = 0;
    engine::rx::DisposablePtr _subscription, _lerp;
};

}  // namespace game::screens
