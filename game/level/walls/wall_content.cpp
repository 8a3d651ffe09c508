// A wall's activation, its look set-up and its secret neighbours.
#include "game/level/walls/wall_content.h"

namespace game::level {

// Keeps a wall's blocking flag, collider and view in step: activation sets all three, deactivation
// clears them. The record reaches the view on assignment and again at the end of initialisation,
// after the base class has finished. A destroyed secret neighbour calls back through its event,
// and the view then chooses its look again.
engine::tasks::Task<void> WallContent::Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) {
    co_await BaseContentBehaviour<WallContentData>::Init(level, grid, cell);
    if (WallView* view = _view.Get()) view->Init(data);
}

void WallContent::OnAssign(const std::shared_ptr<WallContentData>& record) {
    if (WallView* view = _view.Get()) view->Assign(record);
}

void WallContent::Activate() {
    _isBlock = true;
    if (auto* frame = _physicsFrame.Get()) frame->SetEnabled(true);
    if (WallView* view = _view.Get()) view->Show();
}

void WallContent::Deactivate() {
    _isBlock = false;
    if (auto* frame = _physicsFrame.Get()) frame->SetEnabled(false);
    if (WallView* view = _view.Get()) view->Hide();
}

void WallContent::AssignNeighbor(ISecretWall& secretWall) {
    // The handler can run long after this call, so it keeps a Ref and tests it instead of
    // capturing this.
    engine::Ref<WallContent> self(this);
    secretWall.Destroyed += [self](SecretWallDestroyed message) {
        if (WallContent* wall = self.Get()) wall->UpdateView(message);
    };
}

void WallContent::UpdateView(const SecretWallDestroyed&) {
    if (WallView* view = _view.Get()) view->UpdateView();
}

}  // namespace game::level
