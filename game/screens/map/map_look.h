// The level map in world space, painted: the two background tiles with the road, the path's points, the
// node template and the marker.
#pragma once

#include "engine/render/camera.h"
#include "game/foundation/template_instance.h"
#include "game/screens/map/levels_list_view.h"

namespace game::screens {

struct MapLook {
    static constexpr float kTileHeight = 14;  // world units; the strip of path points repeats after it
    static constexpr int kPathPoints = 10;
    static constexpr int kStartOffset = 3;

    // One node: the state disc with its number, three star marks above, the pulse of an available level
    // and a collider for taps.
    static foundation::TemplatePtr NodeTemplate();
    // The map before the camera (orthographic) with everything the list view needs but the controller and
    // the input panel.
    static LevelsListView* Build(engine::render::Camera& camera);
};

}  // namespace game::screens
