// Level checks, and the reachability search over slides.
//
// The search knows content only as the asset states it, so it is conservative: it claims the finish is
// reachable only along slides whose outcome is certain.
// - Blocking: walls (either style), shooter walls, spikes, dynamic spikes and ricochets stop a slide, as
//   they do in play. Secret walls and half spikes are passed by the slide search, as in play.
// - A slide is not taken when it passes or ends in a cell with an enemy, half spikes or a portal (the hero
//   may be hurt or carried elsewhere), when it ends against spikes, dynamic spikes or a ricochet (the hero
//   may be hurt or turned), or when it touches the row or column of anything that moves or fires over time
//   (moving blocks, patrol, chasing and shooter enemies, shooter walls, dynamic spikes) short of the walls
//   around it: walls stop what moves and what is fired, so a mover walled off from the way does not
//   close it.
// - A slide that passes the finish cell reaches it.
#include "game/level/level_check.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <set>
#include <typeindex>

#include "game/level/all_content_factories.h"
#include "game/level/grid_behaviour.h"
#include "game/level/sliding_search.h"

namespace game::level {

namespace {

using engine::Vector2Int;

struct Map {
    enum Flag : unsigned {
        Blocks = 1,
        Hazard = 2,
        Deadly = 4,
        Moving = 8,
        Finish = 16,
        Start = 32,
        Wall = 64
    };
    std::vector<unsigned> flags = std::vector<unsigned>(64 * 64, 0);
    unsigned& At(Vector2Int c) { return flags[static_cast<size_t>(c.y * 64 + c.x)]; }
};

template <class T>
bool Is(const BaseContentFactory<>& f) {
    return dynamic_cast<const T*>(&f) != nullptr;
}

bool OnCorner(engine::Vector2 p, Vector2Int& out) {
    const float x = std::round(p.x), y = std::round(p.y);
    if (x != p.x || y != p.y || x < 0 || y < 0 || x > 63 || y > 63) return false;
    out = {static_cast<int>(x), static_cast<int>(y)};
    return true;
}

Map Describe(const LevelDataAsset& asset) {
    Map map;
    std::vector<Vector2Int> movers;
    for (const auto& pair : asset.Data()) {
        Vector2Int c;
        if (!OnCorner(pair.Position(), c)) continue;
        unsigned& fl = map.At(c);
        for (const auto& f : pair.Content()) {
            if (!f) continue;
            if (Is<WallsContentFactory>(*f) || Is<ShooterWallContentFactory>(*f))
                fl |= Map::Blocks | Map::Wall;
            if (auto* s = dynamic_cast<const SpikesContentFactory*>(f.get()))
                fl |= s->IsHalf() ? Map::Hazard : (Map::Blocks | Map::Deadly);
            if (Is<DynamicSpikesFactory>(*f) || Is<RicochetContentFactory>(*f))
                fl |= Map::Blocks | Map::Deadly;
            if (Is<DefaultEnemyContentFactory>(*f) || Is<PatrolContentFactory>(*f) ||
                Is<ChasingEnemyContentFactory>(*f) || Is<ShooterContentFactory>(*f) ||
                Is<PortalContentFactory>(*f))
                fl |= Map::Hazard;
            if (Is<MovingBlockFactory>(*f) || Is<PatrolContentFactory>(*f) ||
                Is<ChasingEnemyContentFactory>(*f) || Is<ShooterContentFactory>(*f) ||
                Is<ShooterWallContentFactory>(*f) || Is<DynamicSpikesFactory>(*f))
                movers.push_back(c);
            if (Is<FinishContentFactory>(*f)) fl |= Map::Finish;
            if (Is<PlayerContentFactory>(*f)) fl |= Map::Start;
        }
    }
    const Vector2Int steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (Vector2Int m : movers) {
        map.At(m) |= Map::Moving;
        for (Vector2Int d : steps)
            for (Vector2Int c{m.x + d.x, m.y + d.y};
                 c.x >= 0 && c.x < 64 && c.y >= 0 && c.y < 64 && !(map.At(c) & Map::Wall);
                 c = {c.x + d.x, c.y + d.y})
                map.At(c) |= Map::Moving;
    }
    return map;
}

}  // namespace

bool LevelCheck::FinishReachable(const LevelDataAsset& asset) {
    Map map = Describe(asset);
    std::optional<Vector2Int> start;
    for (int i = 0; i < 64 * 64 && !start; ++i)
        if (map.flags[static_cast<size_t>(i)] & Map::Start) start = Vector2Int(i % 64, i / 64);
    if (!start) return false;
    auto blocked = [&](Vector2Int c) { return (map.At(c) & Map::Blocks) != 0; };
    const engine::Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::set<std::pair<int, int>> seen{{start->x, start->y}};
    std::deque<Vector2Int> queue{*start};
    while (!queue.empty()) {
        Vector2Int from = queue.front();
        queue.pop_front();
        for (engine::Vector2 d : directions) {
            std::vector<Vector2Int> path = SlidingSearch::Cells(GridBehaviour::SIZE, from, d, blocked);
            if (path.empty()) continue;
            bool safe = !(map.At(from) & Map::Moving), finish = false;
            for (Vector2Int c : path) {
                if (map.At(c) & (Map::Hazard | Map::Moving)) safe = false;
                if (map.At(c) & Map::Finish) finish = true;
            }
            const Vector2Int end = path.back();
            const Vector2Int beyond{end.x + static_cast<int>(d.x), end.y + static_cast<int>(d.y)};
            if (beyond.x >= 0 && beyond.x < 64 && beyond.y >= 0 && beyond.y < 64 &&
                (map.At(beyond) & Map::Deadly))
                safe = false;
            if (!safe) continue;
            if (finish) return true;
            if (seen.insert({end.x, end.y}).second) queue.push_back(end);
        }
    }
    return false;
}

std::vector<std::string> LevelCheck::Check(const LevelDataAsset& asset, const std::string& name) {
    std::vector<std::string> problems;
    auto report = [&](std::string text) { problems.push_back(name + ": " + std::move(text)); };
    int heroes = 0, finishes = 0, lastIndex = -1;
    struct PortalEnd {
        std::string first, second;
        Vector2Int cell;
    };
    std::map<std::string, PortalEnd> portals;
    for (size_t i = 0; i < asset.Data().size(); ++i) {
        const auto& pair = asset.Data()[i];
        Vector2Int c;
        if (!OnCorner(pair.Position(), c)) {
            report(fmt::format("entry {} at {} is not on a cell corner", i, pair.Position().ToString()));
            continue;
        }
        const int index = c.y * 64 + c.x;
        if (index <= lastIndex)
            report(fmt::format("entry {} at ({}, {}) is out of grid order or repeated", i, c.x, c.y));
        lastIndex = std::max(lastIndex, index);
        if (pair.Content().empty()) report(fmt::format("entry at ({}, {}) holds nothing", c.x, c.y));
        std::set<std::type_index> kinds;
        for (const auto& f : pair.Content()) {
            if (!f) {
                report(fmt::format("entry at ({}, {}) holds an empty factory", c.x, c.y));
                continue;
            }
            if (!kinds.insert(typeid(*f)).second)
                report(fmt::format("cell ({}, {}) holds two factories of one kind", c.x, c.y));
            if (!f->Data()) report(fmt::format("cell ({}, {}) holds a factory without its record", c.x, c.y));
            if (Is<PlayerContentFactory>(*f)) ++heroes;
            if (Is<FinishContentFactory>(*f)) ++finishes;
            if (auto* p = dynamic_cast<const PortalContentFactory*>(f.get())) {
                auto d = p->TypedData();
                if (p->ID().empty())
                    report(fmt::format("portal at ({}, {}) has no id", c.x, c.y));
                else if (portals.count(p->ID()))
                    report(fmt::format("portal id {} is used twice", p->ID()));
                else
                    portals[p->ID()] = {d ? d->FirstID() : "", d ? d->SecondID() : "", c};
            }
        }
    }
    if (heroes != 1) report(fmt::format("{} heroes (one is needed)", heroes));
    if (finishes != 1) report(fmt::format("{} finishes (one is needed)", finishes));
    for (const auto& [id, end] : portals) {
        const bool first = end.first == id, second = end.second == id;
        if (!first && !second) {
            report(fmt::format("portal {} at ({}, {}) is named by neither end of its pair", id, end.cell.x,
                               end.cell.y));
            continue;
        }
        const std::string other = first ? end.second : end.first;
        auto it = portals.find(other);
        if (other == id || it == portals.end())
            report(fmt::format("portal {} leads to {}, which is not on the level", id, other));
        else if (it->second.first != end.first || it->second.second != end.second)
            report(fmt::format("portals {} and {} disagree about their pair", id, other));
    }
    if (heroes == 1 && finishes == 1 && !FinishReachable(asset))
        report("the finish cannot be reached by safe slides from the start");
    return problems;
}

std::vector<std::string> LevelCheck::CheckFile(const std::string& path) {
    try {
        const LevelDataAsset asset = LevelDataAsset::LoadFile(path);
        // What the read ignored or dropped (unknown or repeated keys, unplaced records) is a problem too.
        std::vector<std::string> problems = asset.Warnings();
        for (std::string& p : Check(asset, path)) problems.push_back(std::move(p));
        return problems;
    } catch (const std::exception& e) {
        return {e.what()};
    }
}

}  // namespace game::level
