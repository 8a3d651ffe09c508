// The level map's layout.
#include "game/components/map_layout.h"

#include <cmath>
#include <stdexcept>

#include "game/foundation/executable.h"

namespace game::components {

using engine::Vector3;

// Lays the level map out on one repeating strip of points and scrolls a background made of two
// tiles. Both components work in positions local to their own object, which Init sets on the
// view's lower edge. Point lookups go through GetElement, which wraps the index but adds no
// height, so each caller decides what a wrap adds. Place alone changes the background's position,
// whether it is set at once or reached by the glide held in _moving.
void PlaceAtViewBottom(engine::Transform& transform, const engine::render::Camera& camera) {
    Vector3 p = transform.Position();
    p.y = camera.GetTransform().Position().y - camera.OrthographicSize();
    transform.SetPosition(p);
}

void ArrayPositionsGetter::Init() {
    if (engine::render::Camera* camera = _camera.Get()) PlaceAtViewBottom(GetTransform(), *camera);
}

engine::GameObject& ArrayPositionsGetter::GetElement(int shift, int index) const {
    const int n = PositionsCount();
    if (n == 0) throw std::out_of_range("ArrayPositionsGetter: no path points");
    // The second remainder lifts negative sums into range: with 10 points, -1 stays -1 at first,
    // then becomes 9.
    const int k = ((shift + index) % n + n) % n;
    engine::GameObject* go = _positions[static_cast<size_t>(k)].Get();
    if (!go) throw std::logic_error("ArrayPositionsGetter: a path point is gone");
    return *go;
}

float ArrayPositionsGetter::LocalY(int k) const {
    return GetElement(0, k).GetTransform().LocalPosition().y;
}

std::vector<Vector3> ArrayPositionsGetter::GetPositions(int count) const {
    const int n = PositionsCount(), s = _startOffset;
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        int w = n - s > 0 ? i / (n - s) : 1;
        // With 10 points and offset 3, levels 0 to 6 take points 3 to 9 unraised, level 7 takes
        // point 0 one height up and level 17 takes it two up.
        if (w >= 1) w = (i + s) / n;
        const Vector3 local = GetElement(s, i).GetTransform().LocalPosition();
        points.push_back({local.x, local.y + _height * static_cast<float>(w), -0.1f});
    }
    return points;
}

float ArrayPositionsGetter::GetPositionByIndex(int index) const {
    const int n = PositionsCount(), s = _startOffset;
    if (index < s || n == 0) return 0;
    const int k = (s + index) / n;
    const int j = s + index - k * n;
    return LocalY(n - 1) * static_cast<float>(k) + LocalY(j);
}

std::vector<Vector3> ArrayPositionsGetter::GetPositions(int from, int count) const {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i)
        points.push_back(GetElement(std::max(from, 0), i).GetTransform().LocalPosition());
    return points;
}

std::vector<Vector3> ArrayPositionsGetter::GetPositions(float globalPosition, int count) const {
    const int n = PositionsCount();
    if (n == 0 || _height <= 0) return {};
    const float shift = std::fmod(std::max(globalPosition, 0.0f), _height);
    // The last point stands in when no point reaches the shift. The search stops at the first
    // match, so the points must be listed from bottom to top.
    int a = n - 1;
    for (int k = 0; k < n; ++k)
        if (LocalY(k) >= shift) {
            a = k;
            break;
        }
    std::vector<Vector3> points = GetPositions(a + _startOffset, count);
    // With height 20 and position 45 the shift is 5: a point at 8 lands on 3, one at 2 on 17, and
    // one exactly at 5 on 20.
    for (Vector3& p : points)
        p = p + (p.y > shift ? Vector3{0, -shift, -0.1f} : Vector3{0, _height - shift, -0.1f});
    return points;
}

void BackgroundScroll::Init() {
    StopMoving();
    if (engine::render::Camera* camera = _camera.Get()) PlaceAtViewBottom(GetTransform(), *camera);
}

void BackgroundScroll::Place(float pos) {
    // With height 10 and position 23 the tiles stand at -3 and 7. _position keeps the full 23, so
    // the next glide starts from the true distance.
    const float a = _height != 0 ? std::fmod(pos, _height) : 0;
    if (engine::GameObject* p = _part1.Get()) p->GetTransform().SetLocalPosition({0, -a, 0});
    if (engine::GameObject* p = _part2.Get()) p->GetTransform().SetLocalPosition({0, _height - a, 0});
    _position = pos;
}

void BackgroundScroll::SetPosition(float pos) {
    // A glide left running would overwrite this position at its next step.
    StopMoving();
    Place(pos);
}

void BackgroundScroll::MoveToPosition(float pos) {
    StopMoving();
    const float from = _position, to = std::max(pos, 0.0f);
    engine::Ref<BackgroundScroll> self(this);
    _moving = foundation::Executable::Lerp01(
        _smoothMoveTime,
        [self, from, to](float p) {
            if (BackgroundScroll* s = self.Get()) s->Place(from + (to - from) * p);
        },
        [self] {
            if (BackgroundScroll* s = self.Get()) s->_moving = nullptr;
        });
}

void BackgroundScroll::StopMoving() {
    if (!_moving) return;
    // The member is emptied before Dispose runs, so anything that disposal calls back already sees
    // IsMoving as false.
    engine::rx::DisposablePtr moving = std::move(_moving);
    _moving = nullptr;
    moving->Dispose();
}

void BackgroundScroll::OnDestroy() {
    StopMoving();
}

}  // namespace game::components
