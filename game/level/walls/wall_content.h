// A wall: the ordinary blocking content of a level.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/i_secret_wall.h"
#include "game/level/i_wall.h"
#include "game/level/wall_content_data.h"
#include "game/level/walls/wall_view.h"

namespace game::level {

class WallContent : public BaseContentBehaviour<WallContentData>, public IWall {
public:
    WallContent() = default;
    WallContent(engine::physics::BoxCollider* physicsFrame, WallView* view)
        : _physicsFrame(physicsFrame), _view(view) {}

    bool IsBlock() const override { return _isBlock; }
    WallStyle Style() const override { return data ? data->Style : WallStyle::Default; }
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;

    // Blocking, solid and shown (the secret part's walls when it is revealed).
    void Activate();
    void Deactivate();
    // The look is chosen again when that secret wall is crushed.
    void AssignNeighbor(ISecretWall& secretWall);
    void UpdateView(const SecretWallDestroyed& message);

    WallView* View() const { return _view.Get(); }

protected:
    void OnAssign(const std::shared_ptr<WallContentData>& record) override;

    engine::Ref<engine::physics::BoxCollider> _physicsFrame;
    engine::Ref<WallView> _view;
    bool _isBlock = true;
};

}  // namespace game::level
