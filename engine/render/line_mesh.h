// A line renderer's ribbon baked into a mesh, for effects that use a line's shape.
#pragma once

#include <memory>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"

namespace engine::render {

// The ribbon in world space on the z = 0 plane: two vertices per point, half the line's width to either
// side of the line there, in the line's colour, and two triangles per segment (the closing segment too
// for a loop). Fewer than two points give an empty mesh.
std::shared_ptr<Mesh> BakeLineMesh(const LineRenderer& line);

}  // namespace engine::render
