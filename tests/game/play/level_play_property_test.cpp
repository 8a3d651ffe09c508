// Random drag scripts played on every level of the shipped catalogue. Every frame the hero stays inside
// the level's walls and out of every cell that blocks it, and after each script the level reloads to the
// start state it had the first time. One test per catalogue entry, so new levels are covered as they land.
//
// A failure names the level, the seed and the frame, and prints the drags played, at frames counted from
// the script's start. Each level's test runs on a fresh engine and plays its scripts in seed order, so
// running it again replays the failure exactly.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "../meta/meta_play_fixture.h"
#include "engine/core/time.h"
#include "game/level/finish/finish_content.h"
#include "game/level/i_changeable_direction.h"
#include "game/level/moving_block_factory.h"
#include "game/level/moving_blocks/moving_block.h"
#include "game/level/portal_content_factory.h"
#include "game/level/walls_content_factory.h"
#include "game/play/levels_loader.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using game::level::CellBehaviour;
using game::level::GridBehaviour;
using game::level::LevelBehaviour;
using game::play::LevelsLoader;

constexpr int kDragsPerScript = 12;

// The fixed seed and number of scripts; the environment may change them for a longer search
// (SLIDEMAZE_PLAY_SEED, SLIDEMAZE_PLAY_SCRIPTS).
uint32_t BaseSeed() {
    const char* v = std::getenv("SLIDEMAZE_PLAY_SEED");
    return v && *v ? static_cast<uint32_t>(std::strtoul(v, nullptr, 10)) : 20240613u;
}
int ScriptsPerLevel() {
    const char* v = std::getenv("SLIDEMAZE_PLAY_SCRIPTS");
    return v && *v ? std::atoi(v) : 5;
}

// The number of entries in the shipped catalogue, read once when the tests are listed.
int CatalogueSize() {
    std::ifstream in(std::string(SLIDEMAZE_TEST_ASSETS) + "/LevelsConfig.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("_levels") || !doc["_levels"].is_array()) return 0;
    return static_cast<int>(doc["_levels"].size());
}

// One drag of a script: pressed at `frame` (counted from the script's first frame), moved in 6 steps.
struct ScriptDrag {
    int frame;
    Vector2 from, to;
};
using Script = std::vector<ScriptDrag>;

std::string ScriptText(const Script& script) {
    std::string out = "{\"events\": [";
    for (size_t i = 0; i < script.size(); ++i)
        out += fmt::format(
            "{}{{\"frame\": {}, \"drag\": {{\"from\": [{:.0f}, {:.0f}], \"to\": [{:.0f}, "
            "{:.0f}], \"frames\": 6}}}}",
            i ? ", " : "", script[i].frame, script[i].from.x, script[i].from.y, script[i].to.x,
            script[i].to.y);
    return out + "]}";
}

// A random player. Waits are short (drags while the hero still slides), middling or long (moving content
// met in every phase). Most drags go along an axis the hero can slide on, so that play gets deep into the
// level; the rest go anywhere, at any angle (blocked slides and the fallback rules).
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : _rng(seed) {}

    int Wait() {
        const float kind = Uniform(0, 1);
        return static_cast<int>(kind < 0.5f    ? Uniform(1, 20)
                                : kind < 0.85f ? Uniform(20, 90)
                                               : Uniform(90, 300));
    }
    ScriptDrag Drag(int frame, game::play::PlayerBehaviour& hero) {
        const Vector2 axes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        std::vector<Vector2> open;
        if (CellBehaviour* cell = hero.CurrentCell())
            for (Vector2 axis : axes)
                if (hero.Movement()->GetTargetCells(*cell, axis).size() > 1) open.push_back(axis);
        float angle;
        if (!open.empty() && Uniform(0, 1) < 0.75f) {
            const Vector2 axis = open[static_cast<size_t>(Uniform(0, 1) * open.size()) % open.size()];
            angle = std::atan2(axis.y, axis.x) + Uniform(-0.2f, 0.2f);
        } else {
            angle = Uniform(0, 6.2831855f);
        }
        const Vector2 from{Uniform(200, 500), Uniform(400, 800)};
        return {frame, from, from + Vector2{std::cos(angle), std::sin(angle)} * Uniform(130, 220)};
    }

private:
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(_rng); }
    std::mt19937 _rng;
};

// The cells the hero may ever stand on: everything a flood from the start and from every portal reaches
// without crossing a wall, and never outside the walls' bounding box.
class Region {
public:
    explicit Region(GridBehaviour& grid) {
        Vector2Int lo{64, 64}, hi{-1, -1};
        std::vector<Vector2Int> seeds;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                CellBehaviour* cell = grid.CellAt({x, y});
                if (cell->Contains<game::level::WallsContentFactory>()) {
                    lo = {std::min(lo.x, x), std::min(lo.y, y)};
                    hi = {std::max(hi.x, x), std::max(hi.y, y)};
                }
                if (cell == grid.Start() || cell->Contains<game::level::PortalContentFactory>())
                    seeds.push_back({x, y});
            }
        auto wall = [&](Vector2Int c) {
            return c.x < lo.x || c.x > hi.x || c.y < lo.y || c.y > hi.y ||
                   grid.CellAt(c)->Contains<game::level::WallsContentFactory>();
        };
        while (!seeds.empty()) {
            const Vector2Int c = seeds.back();
            seeds.pop_back();
            if (wall(c) || !_cells.insert({c.x, c.y}).second) continue;
            for (Vector2Int d : {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}})
                seeds.push_back({c.x + d.x, c.y + d.y});
        }
    }
    bool Contains(Vector2Int c) const { return _cells.count({c.x, c.y}) != 0; }

private:
    std::set<std::pair<int, int>> _cells;
};

// What the checks need of a level, found once per play.
struct LevelFacts {
    explicit LevelFacts(GridBehaviour& grid) : region(grid) {
        for (auto* block : grid.GetObjectsOfType<game::level::MovingBlock>()) blocks.emplace_back(block);
    }
    Region region;
    std::vector<engine::Ref<game::level::MovingBlock>> blocks;
};

// Levels play in the game scene's context (the chest needs its resources), over the saved records and the
// catalogue as the program reads them.
class CataloguePlay : public metatest::MetaPlayTest {
protected:
    CataloguePlay() {
        StartWith();
        BuildScene();
        LevelsLoader::LevelLoaded().Add([this](std::shared_ptr<game::data::Level>, LevelBehaviour& level) {
            loadedState = State(level);
            ++loads;
        });
    }

    // Reloads the current level from the loader's cache, as a restart does; the level, or null.
    LevelBehaviour* Reload() {
        return LoadAndAwait([] { LevelsLoader::ReloadCurrent(); });
    }

    // Starts a load and runs frames until it ends (it may end within the call); the level, or null.
    LevelBehaviour* LoadAndAwait(const std::function<void()>& start) {
        const int before = loads;
        start();
        for (int i = 0; i < 30 && loads == before; ++i) Frames(1);
        return loads == before ? nullptr : LevelsLoader::CurrentController();
    }

    // Everything under the level root with its place and activity, and the hero's cell and score.
    static std::vector<std::string> State(LevelBehaviour& level) {
        std::vector<std::string> lines;
        std::vector<engine::Transform*> stack{&level.GetTransform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            const Vector3 p = t->Position();
            lines.push_back(fmt::format("{} ({:.3f}, {:.3f}) {}", t->GetGameObject().Name(), p.x, p.y,
                                        t->GetGameObject().ActiveInHierarchy()));
            for (engine::Transform* child : t->Children()) stack.push_back(child);
        }
        if (game::play::PlayerBehaviour* hero = level.Player()) {
            auto at = hero->CurrentCell() ? level.Grid()->CoordinatesOf(*hero->CurrentCell()) : std::nullopt;
            lines.push_back(fmt::format("hero cell ({}, {}) score {} moves {}", at ? at->x : -1,
                                        at ? at->y : -1, hero->Scores()->Scores().Value(),
                                        hero->Movement()->MoveCommands().size()));
        }
        return lines;
    }

    // What is wrong with where the hero is, or nothing.
    static std::string Fault(LevelBehaviour& level, const LevelFacts& facts) {
        const Region& region = facts.region;
        game::play::PlayerBehaviour* hero = level.Player();
        GridBehaviour* grid = level.Grid();
        const Vector3 p = hero->GetTransform().Position();
        const Vector2Int c{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !region.Contains(c))
            return fmt::format("the hero at ({:.3f}, {:.3f}) is outside the level's walls", p.x, p.y);
        CellBehaviour* current = hero->CurrentCell();
        const engine::Rect r = current ? current->Rect() : engine::Rect{};
        if (!current || !region.Contains({static_cast<int>(r.x), static_cast<int>(r.y)}))
            return "the hero's cell is outside the level's walls";
        // Ricochets block a slide yet turn the hero on their own cell; moving blocks are judged by distance.
        for (const auto& factory : grid->CellAt(c)->Content()) {
            if (!factory || !factory->IsBlock() ||
                dynamic_cast<game::level::MovingBlockFactory*>(factory.get()))
                continue;
            if (dynamic_cast<game::level::IChangeableDirection*>(factory->CurrentObject())) continue;
            return fmt::format("the hero at ({:.3f}, {:.3f}) stands in the blocked cell ({}, {})", p.x, p.y,
                               c.x, c.y);
        }
        for (const auto& ref : facts.blocks) {
            game::level::MovingBlock* block = ref.Get();
            if (!block) continue;
            const Vector3 b = block->GetTransform().Position();
            if (Vector3::Distance(b, p) < game::level::MovingBlockFactory::kBlockDistance - 1e-3f)
                return fmt::format(
                    "the hero at ({:.3f}, {:.3f}) is inside the moving block at ({:.3f}, {:.3f})", p.x, p.y,
                    b.x, b.y);
        }
        return {};
    }

    // Plays a random script of `drags` drags from the level's current state, checking every frame, until
    // a second after the last drag, or until the hero is dead or the finish is reached (where the level
    // would end). The drags played are kept in `played`. The first fault with its frame, or nothing.
    std::string PlayRandom(LevelBehaviour& level, uint32_t seed, int drags, Script& played) {
        const LevelFacts facts(*level.Grid());
        game::play::PlayerBehaviour* hero = level.Player();
        auto* finish = level.Grid()->Finish()->GetObject<game::level::FinishContent>();
        RandomPlayer player(seed);
        int next = player.Wait();
        for (int frame = 0; !hero->Scores()->IsDead() && !(finish && finish->IsReached()); ++frame) {
            if (frame == next) {
                if (static_cast<int>(played.size()) == drags) break;
                played.push_back(player.Drag(frame + 1, *hero));
                Drag(played.back().from, played.back().to);
                // A drag lasts 8 frames.
                next = frame + 8 + (static_cast<int>(played.size()) == drags ? 60 : player.Wait());
            }
            Frames(1);
            if (std::string fault = Fault(level, facts); !fault.empty())
                return fmt::format("frame {}: {}", frame + 1, fault);
        }
        return {};
    }

    // The error and exception lines logged since the log was cleared.
    std::vector<std::string> Problems() {
        std::vector<std::string> lines;
        for (const auto& e : Log().Entries())
            if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception)
                lines.push_back(e.message);
        return lines;
    }

    std::vector<std::string> loadedState;
    int loads = 0;
};

class LevelPlayProperty : public CataloguePlay, public testing::WithParamInterface<int> {};

TEST_P(LevelPlayProperty, RandomDragsKeepTheHeroInsideTheWallsAndTheLevelReloadsCleanly) {
    const int index = GetParam();
    LevelBehaviour* level = LoadAndAwait([index] { LevelsLoader::Load(index); });
    ASSERT_NE(level, nullptr) << "level " << index + 1 << " did not load";
    ASSERT_NE(level->Player(), nullptr);
    const std::vector<std::string> start = loadedState;
    // Every script starts from a reload (also the first, so that a script replays from the same point),
    // and the level is reloaded once more after the last.
    for (int s = 0; s <= ScriptsPerLevel(); ++s) {
        const uint32_t seed = BaseSeed() + static_cast<uint32_t>(index * 1000 + s);
        Log().Clear();
        level = Reload();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(loadedState, start) << "level " << index + 1 << " reloaded before seed " << seed;
        if (s == ScriptsPerLevel()) break;
        Script played;
        const std::string fault = PlayRandom(*level, seed, kDragsPerScript, played);
        EXPECT_EQ(fault, "") << "level " << index + 1 << ", seed " << seed << ", script "
                             << ScriptText(played);
        EXPECT_EQ(Problems(), std::vector<std::string>{}) << "level " << index + 1 << ", seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelPlayProperty, testing::Range(0, CatalogueSize()),
                         [](const testing::TestParamInfo<int>& info) {
                             return fmt::format("Level{:02}", info.param + 1);
                         });

// The list above is read from the file directly; the game's own reading must agree with it.
TEST_F(CataloguePlay, CoversEveryShippedLevel) {
    EXPECT_GT(CatalogueSize(), 0);
    EXPECT_EQ(static_cast<int>(game::data::Db::Instance().Content().Levels().size()), CatalogueSize());
}

}  // namespace
