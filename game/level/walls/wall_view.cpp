// Choosing and applying a wall's look.
#include "game/level/walls/wall_view.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "game/level/walls/wall_looks.h"

namespace game::level {

// Finds a wall's open sides, looks up the matching look by sides and style, and passes it to the
// renderer and the grass. Init leaves this to the next fixed update; a second Init or destruction
// disposes the waiting step. Show and Hide change only visibility and keep the chosen look.
void WallView::Init(std::shared_ptr<WallContentData> record) {
    if (_nextStep) _nextStep->Dispose();
    engine::Ref<WallView> self(this);
    _nextStep = engine::rx::EveryFixedUpdate().First().Subscribe([self, record](const int64_t&) {
        if (WallView* view = self.Get()) {
            view->_data = record;
            view->UpdateView();
        }
    });
    engine::rx::AddTo(_nextStep, *this);
    if (record && record->Style == WallStyle::Secret) Hide();
}

void WallView::UpdateView() {
    if (!_config) return;
    _position = _config->GetPosition(GetTransform().Position());
    GrassView* grass = _grass.Get();
    if (grass && _position == WallEnvironmentPosition::Solo) grass->SetShowAdditionalPart(true);
    // Without a record the default style is used; a combination the table lacks throws here,
    // before renderer state changes.
    _viewData = _config->Get(_position, _data ? _data->Style : WallStyle::Default);
    if (grass) {
        grass->Init(_viewData);
        // A hidden wall still gets its look, but its grass waits for Show.
        if (_renderer.enabled) grass->Show();
    }
    _renderer.mesh = _viewData.WallMesh();
    _renderer.material = _viewData.WallMaterial();
    if (_overrideColor) _renderer.color = _color;
    Apply();
}

void WallView::Apply() {
    wall_looks::ApplyWall(_renderer, _drawn.Get());
}

void WallView::Show() {
    _renderer.enabled = true;
    if (GrassView* grass = _grass.Get()) grass->Show();
    Apply();
}

void WallView::Hide() {
    _renderer.enabled = false;
    if (GrassView* grass = _grass.Get()) grass->Hide();
    Apply();
}

void WallView::OnDestroy() {
    if (_nextStep) _nextStep->Dispose();
}

}  // namespace game::level
