// The level map's layout: a repeating strip of path points for the nodes, and a background of two tiles
// that scrolls without end.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/rx/disposable.h"

namespace game::components {

// Places the map's points. Level i stands on point (s + i) mod n, one Height higher each time the strip
// has wrapped, so the first s points are used only after the first wrap.
class ArrayPositionsGetter final : public engine::Component {
public:
    void SetCamera(engine::render::Camera* camera) { _camera = camera; }
    void SetStartOffset(int offset) { _startOffset = offset; }
    int StartOffset() const { return _startOffset; }
    void SetPositions(std::vector<engine::Ref<engine::GameObject>> positions) {
        _positions = std::move(positions);
    }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }

    // Moves this object to the bottom edge of the camera's view (x and z kept).
    void Init();
    int PositionsCount() const { return static_cast<int>(_positions.size()); }
    engine::GameObject& GetElement(int shift, int index) const;
    // One point per level, from level 0.
    std::vector<engine::Vector3> GetPositions(int count) const;
    // The scroll position of a level: 0 for the first s levels; the last point's y is the wrap period.
    float GetPositionByIndex(int index) const;
    // The points from a shift on, one per element, unshifted.
    std::vector<engine::Vector3> GetPositions(int from, int count) const;
    // The points seen from a scroll position, each moved below or above the fold of the strip.
    std::vector<engine::Vector3> GetPositions(float globalPosition, int count) const;

private:
    float LocalY(int k) const;

    engine::Ref<engine::render::Camera> _camera;
    int _startOffset = 3;
    std::vector<engine::Ref<engine::GameObject>> _positions;
    float _height = 0;
};

// Two tiles of one height, one above the other, moved so that the pair repeats at any scroll position.
class BackgroundScroll final : public engine::Component {
public:
    void SetDef(engine::render::Camera* camera, engine::GameObject* part1, engine::GameObject* part2,
                float height, float smoothMoveTime = 1) {
        _camera = camera;
        _part1 = part1;
        _part2 = part2;
        _height = height;
        _smoothMoveTime = smoothMoveTime;
    }
    float TileHeight() const { return _height; }
    float Position() const { return _position; }

    // Moves this object to the bottom edge of the camera's view.
    void Init();
    // Ends a smooth move and shows the tiles at this scroll position.
    void SetPosition(float pos);
    // Glides there over the smooth-move time (below 0 counts as 0); each step places the tiles without
    // ending the glide.
    void MoveToPosition(float pos);
    bool IsMoving() const { return static_cast<bool>(_moving); }

    void OnDestroy() override;

private:
    void Place(float pos);
    void StopMoving();

    engine::Ref<engine::render::Camera> _camera;
    engine::Ref<engine::GameObject> _part1, _part2;
    float _height = 1;
    float _smoothMoveTime = 1;
    float _position = 0;
    engine::rx::DisposablePtr _moving;
};

// Moves an object's world y to the bottom edge of the camera's orthographic view.
void PlaceAtViewBottom(engine::Transform& transform, const engine::render::Camera& camera);

}  // namespace game::components
