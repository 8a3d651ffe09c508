// One look of a wall: the wall's mesh and material and the grass's, named for the renderer.
#pragma once

#include <string>

#include "game/level/i_wall.h"

namespace game::level {

// Holds one look as a style, which serves as the lookup key, and four names that the drawing code
// resolves later. Empty grass names stand for a wall without grass. Values are set by the
// constructor or through the field visitor, and otherwise only read.
class WallViewData {
public:
    WallViewData() = default;
    WallViewData(WallStyle style, std::string wallMaterial, std::string wallMesh, std::string grassMaterial,
                 std::string grassMesh)
        : _style(style),
          _wallMaterial(std::move(wallMaterial)),
          _wallMesh(std::move(wallMesh)),
          _grassMaterial(std::move(grassMaterial)),
          _grassMesh(std::move(grassMesh)) {}

    WallStyle Style() const { return _style; }
    const std::string& WallMaterial() const { return _wallMaterial; }
    const std::string& WallMesh() const { return _wallMesh; }
    const std::string& GrassMaterial() const { return _grassMaterial; }
    const std::string& GrassMesh() const { return _grassMesh; }
    // Both names are needed; a mesh without a material counts as no grass.
    bool HasGrass() const { return !_grassMesh.empty() && !_grassMaterial.empty(); }

    // Members are passed as non-const lvalues, so a visitor taking references can fill them as
    // well as read them.
    template <class V>
    void Fields(V& v) {
        v("_style", _style);
        v("_wallMaterial", _wallMaterial);
        v("_wallMesh", _wallMesh);
        v("_grassMaterial", _grassMaterial);
        v("_grassMesh", _grassMesh);
    }

private:
    WallStyle _style = WallStyle::Default;
    std::string _wallMaterial;
    std::string _wallMesh;
    std::string _grassMaterial;
    std::string _grassMesh;
};

}  // namespace game::level
