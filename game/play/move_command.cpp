// The two slide commands.
#include "game/play/move_command.h"

#include <cmath>

#include "game/play/path_move_command.h"

namespace game::play {

namespace {
// Plays a slide on the mover and the hero's animation together, forwards or back. The mover is
// called first because it fills in the time, or the list of times, that the animation then takes.
// A path also saves or restores its state before it moves. Unit2 gives a zero vector for lengths
// up to 1e-5 instead of dividing by them.
engine::Vector2 Unit2(engine::Vector3 d) {
    const float length = d.Magnitude();
    return length > 1e-5f ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{};
}
}  // namespace

void MoveCommand::Execute(engine::tasks::CancellationToken token) {
    float time = 0;
    movement->Move(from, to, time, token);
    const engine::Vector2 d = Unit2(to - from);
    // Whole steps for the view: -1, 0 or 1 per axis.
    const engine::Vector2 rounded{std::nearbyint(d.x), std::nearbyint(d.y)};
    if (playerAnimation) playerAnimation->Move(rounded, time, token);
}

void MoveCommand::Undo() {
    float time = 0;
    movement->Move(to, from, time, {});
    if (playerAnimation) playerAnimation->Move(Unit2(from - to), time, {});
}

void PathMoveCommand::Run(const std::vector<engine::Vector3>& points,
                          engine::tasks::CancellationToken token) {
    std::vector<float> times;
    movement->Move(points, times, token);
    std::vector<engine::Vector2> directions;
    // One direction per leg: three points give two, and fewer than two points give none.
    for (size_t i = 0; i + 1 < points.size(); ++i) directions.push_back(Unit2(points[i + 1] - points[i]));
    if (playerAnimation) playerAnimation->Move(directions, times, token);
}

void PathMoveCommand::Execute(engine::tasks::CancellationToken token) {
    if (state) state->Save();
    Run(paths, std::move(token));
}

void PathMoveCommand::Undo() {
    if (state) state->Undo();
    Run(std::vector<engine::Vector3>(paths.rbegin(), paths.rend()), {});
}

}  // namespace game::play
