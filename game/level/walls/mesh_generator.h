// The secret part's cover: computes the covered area from its border rects and builds one quad per rect.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tasks/task.h"

namespace game::level {

// The cover's triangles in the object's local x-z plane.
struct CoverMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    std::vector<engine::Vector3> normals;
    // Quads with real corners; the places left for skipped rects stay zero.
    size_t QuadCount() const;
};

class MeshGenerator final : public engine::Component {
public:
    static constexpr engine::Vector3 DEFAULT_POSITION{0, 0, -0.5f};
    static constexpr engine::Vector3 DEFAULT_ROTATION{-90, 0, 0};

    // "LevelObjects/Walls/MeshGenerator" with the template suffix.
    static std::string Address();
    // Puts the cover object at its world pose: local (x, 0, y) lands on world (x, y) in front of the cells.
    void PlaceAtDefaultPose();

    // Builds the mesh over the area of the borders, leaving out the skipped rects; returns the area.
    std::vector<engine::Rect> Generate(const std::vector<engine::Rect>& borders,
                                       const std::vector<engine::Rect>& skips);
    // The enclosed unit cells (in row order) followed by the border rects sorted by row, then column.
    static std::vector<engine::Rect> FillEmpty(std::vector<engine::Rect> rects);

    const CoverMesh& Mesh() const { return _meshFilter; }
    // The renderer that draws the generated mesh (set by the template).
    void SetDrawn(engine::render::MeshRenderer& drawn) { _drawn = &drawn; }

private:
    CoverMesh _meshFilter;
    engine::Ref<engine::render::MeshRenderer> _drawn;
};

}  // namespace game::level
