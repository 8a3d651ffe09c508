// The cover's area (straight sweeps from the sides of the borders' box) and its quads.
#include "game/level/walls/mesh_generator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/transform.h"

namespace game::level {

// Works out which cells a ring of border rects encloses and builds a flat mesh with one quad per
// distinct rect that is not skipped. Generate gets the area from FillEmpty, fills local arrays,
// hands a copy to the renderer if one is set, and keeps the full result for Mesh. FillEmpty works
// on whole-number cells named by their lower-left corners.
std::string MeshGenerator::Address() {
    return "LevelObjects/Walls/MeshGenerator" + std::string(engine::assets::AssetCatalogue::TemplateSuffix);
}

// A written quad starts with base and base + 1, which differ, while an unused place holds six
// zeros, so comparing the first two indices tells them apart.
size_t CoverMesh::QuadCount() const {
    size_t n = 0;
    for (size_t k = 0; k + 5 < triangles.size(); k += 6)
        if (triangles[k] != triangles[k + 1]) ++n;
    return n;
}

void MeshGenerator::PlaceAtDefaultPose() {
    GetTransform().SetPosition(DEFAULT_POSITION);
    GetTransform().SetRotation(engine::Quaternion::Euler(DEFAULT_ROTATION));
}

std::vector<engine::Rect> MeshGenerator::FillEmpty(std::vector<engine::Rect> rects) {
    // The bounds below start from rects[0], so an empty list must leave here.
    if (rects.empty()) return {};
    std::stable_sort(rects.begin(), rects.end(), [](const engine::Rect& a, const engine::Rect& b) {
        return a.YMin() != b.YMin() ? a.YMin() < b.YMin() : a.XMin() < b.XMin();
    });
    // Both minimum and maximum are taken over lower-left corners, so the box counts cells: corners
    // 0 to 2 span three columns.
    float minXf = rects[0].XMin(), maxXf = minXf, minYf = rects[0].YMin(), maxYf = minYf;
    for (const auto& r : rects) {
        minXf = std::min(minXf, r.XMin());
        maxXf = std::max(maxXf, r.XMin());
        minYf = std::min(minYf, r.YMin());
        maxYf = std::max(maxYf, r.YMin());
    }
    const int minX = engine::Mathf::RoundToInt(minXf), maxX = engine::Mathf::RoundToInt(maxXf);
    const int minY = engine::Mathf::RoundToInt(minYf), maxY = engine::Mathf::RoundToInt(maxYf);
    using Point = std::pair<int, int>;
    std::set<Point> border;
    for (const auto& r : rects)
        border.insert({static_cast<int>(std::trunc(r.XMin())), static_cast<int>(std::trunc(r.YMin()))});
    std::set<Point> outside;
    // Walks inwards from a side of the box and marks cells as outside until it meets a border.
    // Only straight lines count, so an open cell reachable solely round a corner is treated as
    // enclosed. For eight borders around (1, 1) each sweep stops at its first cell, which leaves
    // (1, 1) as the one cell to add.
    auto sweep = [&](int x, int y, int dx, int dy) {
        for (; x >= minX && x <= maxX && y >= minY && y <= maxY; x += dx, y += dy) {
            if (border.count({x, y})) return;
            outside.insert({x, y});
        }
    };
    for (int y = minY; y <= maxY; ++y) {
        sweep(minX, y, 1, 0);
        sweep(maxX, y, -1, 0);
    }
    for (int x = minX; x <= maxX; ++x) {
        sweep(x, minY, 0, 1);
        sweep(x, maxY, 0, -1);
    }
    std::vector<engine::Rect> area;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            if (!border.count({x, y}) && !outside.count({x, y}))
                area.push_back({static_cast<float>(x), static_cast<float>(y), 1, 1});
    area.insert(area.end(), rects.begin(), rects.end());
    return area;
}

std::vector<engine::Rect> MeshGenerator::Generate(const std::vector<engine::Rect>& borders,
                                                  const std::vector<engine::Rect>& skips) {
    std::vector<engine::Rect> area = FillEmpty(borders);
    CoverMesh mesh;
    // Sized for the whole area before skips and duplicates are known; k advances only for written
    // quads, so the unused places gather at the end.
    mesh.vertices.assign(area.size() * 4, {});
    mesh.uv.assign(area.size() * 4, {});
    mesh.triangles.assign(area.size() * 6, 0);
    std::vector<engine::Rect> done;
    int k = 0;
    for (const engine::Rect& r : area) {
        if (std::find(skips.begin(), skips.end(), r) != skips.end()) continue;
        if (std::find(done.begin(), done.end(), r) != done.end()) continue;
        done.push_back(r);
        const size_t v = static_cast<size_t>(k) * 4, t = static_cast<size_t>(k) * 6;
        mesh.vertices[v + 0] = {r.XMin(), 0, r.YMin()};
        mesh.vertices[v + 1] = {r.XMin(), 0, r.YMax()};
        mesh.vertices[v + 2] = {r.XMax(), 0, r.YMax()};
        mesh.vertices[v + 3] = {r.XMax(), 0, r.YMin()};
        mesh.uv[v + 0] = {0, 0};
        mesh.uv[v + 1] = {0, 1};
        mesh.uv[v + 2] = {1, 1};
        mesh.uv[v + 3] = {1, 0};
        // Indices are offset by the four corners of each earlier quad: for k = 1 the base is 4 and
        // the triangles are 4, 5, 6 and 4, 6, 7.
        const int base = k * 4;
        const int tri[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(std::begin(tri), std::end(tri), mesh.triangles.begin() + static_cast<std::ptrdiff_t>(t));
        ++k;
    }
    // The winding makes every quad face local +y, which the cover's turn makes world -z (towards the viewer).
    mesh.normals.assign(mesh.vertices.size(), {0, 1, 0});
    if (engine::render::MeshRenderer* drawn = _drawn.Get()) {
        auto shown = std::make_shared<engine::render::Mesh>();
        shown->vertices = mesh.vertices;
        shown->uv = mesh.uv;
        shown->triangles = mesh.triangles;
        drawn->SetMesh(std::move(shown));
    }
    // Moved only after the renderer's copy has been made, since the move gives up the vectors.
    _meshFilter = std::move(mesh);
    // Skips and duplicates are left out of the mesh only; the returned area still holds them.
    return area;
}

}  // namespace game::level
