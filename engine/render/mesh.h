// Triangles built in code: vertices with optional colours and texture coordinates.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Color> colors;   // empty, or one per vertex
    std::vector<Vector2> uv;     // empty, or one per vertex; (0, 0) the bottom-left of the texture
    std::vector<int> triangles;  // three vertex indices per triangle

    void Clear();
    // False when the index list is not whole triangles, an index is out of range, or the colour or
    // texture-coordinate lists do not match the vertices; such a mesh is not drawn.
    bool IsValid() const;

    // A w × h rectangle centred on the origin, with texture coordinates.
    static std::shared_ptr<Mesh> Quad(float width, float height);
    // A disc of the given radius as a fan of segments (3 or more), with texture coordinates.
    static std::shared_ptr<Mesh> Disc(float radius, int segments = 32);
};

}  // namespace engine::render
