// Finds the fewest swipes that win each level of the campaign by playing the real game headless, and
// writes them as input scripts the program replays (`slidemaze --headless --level N --input FILE`).
//
// Every trial is a run of the program's own start: a fresh engine on the manual 1/60 s clock, the game
// installed, the play session of the level started, and the swipes played as scripted drags at their
// frames. So the content, the enemies, the moving blocks, the portals, the ricochets and their timing are
// the game's, and a script found here plays the same in the program.
//
// The search is breadth-first over swipes. A swipe is issued as soon as the hero has come to rest (or, in
// a level with moving content, after one of a few waits), and a state is kept only when nothing seen
// before looks the same: the hero's cell and score, the stars picked up, the enemies alive, the secret
// walls crushed and, with moving content, where that content is and the phase of its cycle. A level's
// first win is its shortest; the search goes on until a win with every star is found, or gives up at its
// limits.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/input_system.h"
#include "engine/platform/scripted_input.h"
#include "game/data/db.h"
#include "game/game_setup.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/enemies/enemies.h"
#include "game/level/finish/finish_content.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/level/moving_blocks/moving_block.h"
#include "game/level/shooting/base_bullet.h"
#include "game/level/shooting/shooter_wall_obstacle.h"
#include "game/level/spikes/dynamic_spikes.h"
#include "game/level/walls/secret_wall.h"
#include "game/play/game_controller.h"
#include "game/play/levels_loader.h"
#include "game/play/movement_behaviour.h"
#include "game/play/play_session.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;
using namespace game::level;
using game::play::LevelsLoader;
using game::play::PlayerBehaviour;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The program's seed when none is given does not matter to play; a fixed one keeps every run alike.
constexpr uint64_t kSeed = 1;
// A swipe: pressed at the centre of the 450 x 800 headless screen, moved 150 pixels in two steps (the
// first step starts the drag, the second gives its direction) and released on the next frame.
const Vector2 kPress{225, 400};
constexpr float kDragLength = 150;
constexpr int kDragSteps = 2;
constexpr int kReleaseAfter = kDragSteps + 1;
const Vector2 kDirections[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr const char* kDirectionNames[4] = {"right", "up", "left", "down"};
// The hero counts as at rest after this many frames without moving (a portal hands it on after a frame).
constexpr int kRestFrames = 3;
// A swipe whose hero is still on the move after this long is dropped (a ride that never ends).
constexpr int kSwipeFrameLimit = 1200;
// The program plays this long past a script's last event.
constexpr int kProgramTail = 90;
// Frames the level is left to run before its first swipe, once its hero exists; and the earliest frame of
// a first swipe, so that a start-up a few frames slower still finds the level ready.
constexpr int kReadyFrames = 5;
constexpr int kEarliestSwipe = 40;
// The idle run that finds the period of a level's moving content.
constexpr int kIdleWarmup = 240, kIdleFrames = 1500, kMaxPeriod = 900;
// Moving content is told apart at this grain of its period, in frames.
constexpr int kPhaseGrain = 6;

struct Drag {
    int frame;
    int direction;
};

std::string ScriptJson(const std::vector<Drag>& drags) {
    std::string out = "{\"events\": [";
    for (size_t i = 0; i < drags.size(); ++i) {
        const Vector2 to = kPress + kDirections[drags[i].direction] * kDragLength;
        out += fmt::format(
            "{}\n  {{\"frame\": {}, \"drag\": {{\"from\": [{:.0f}, {:.0f}], \"to\": [{:.0f}, "
            "{:.0f}], \"frames\": {}}}}}",
            i ? "," : "", drags[i].frame, kPress.x, kPress.y, to.x, to.y, kDragSteps);
    }
    return out + "\n]}\n";
}

std::vector<Drag> ReadScript(const std::string& path) {
    std::ifstream in(path);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<Drag> drags;
    if (doc.is_discarded() || !doc.contains("events"))
        throw std::runtime_error(path + ": not an input script");
    for (const auto& e : doc["events"]) {
        const auto& d = e.at("drag");
        const Vector2 step{d.at("to")[0].get<float>() - d.at("from")[0].get<float>(),
                           d.at("to")[1].get<float>() - d.at("from")[1].get<float>()};
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (Vector2::Dot(step, kDirections[i]) > Vector2::Dot(step, kDirections[best])) best = i;
        drags.push_back({e.at("frame").get<int>(), best});
    }
    return drags;
}

// What a state of play is told apart by.
struct StateKey {
    std::vector<int64_t> values;
    bool operator==(const StateKey& o) const { return values == o.values; }
};
struct StateKeyHash {
    size_t operator()(const StateKey& k) const {
        size_t h = 1469598103934665603ull;
        for (int64_t v : k.values) h = (h ^ static_cast<size_t>(v)) * 1099511628211ull;
        return h;
    }
};

int64_t Grain(float v, float grain) {
    return static_cast<int64_t>(std::lround(v / grain));
}

// One run of the program on a level with a script of drags, observed frame by frame.
class Trial {
public:
    Trial(int level, const std::vector<Drag>& drags, const fs::path& dataDir) : _drags(drags) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        game::data::Db::SetInstance(nullptr);
        engine::EngineOptions options;
        options.headless = true;
        options.randomSeed = kSeed;
        _engine = std::make_unique<engine::Engine>(std::move(options));
        game::GameSetup::Install(*_engine);
        engine::platform::ScriptedInput script;
        for (const Drag& d : drags)
            script.AddDrag(d.frame, kPress, kPress + kDirections[d.direction] * kDragLength, kDragSteps);
        _engine->Service<engine::platform::InputSystem>().SetScript(std::move(script));
        game::GameSetup::Start(level);
        for (int i = 0; i < 600 && !Level(); ++i) Tick();
        if (!Level()) throw std::runtime_error(fmt::format("level {} did not load", level));
        _loadFrame = Frame();
        CollectContent();
    }
    ~Trial() {
        _engine.reset();
        game::data::Db::SetInstance(nullptr);
    }

    int Frame() const { return engine::Time::FrameCount(); }
    int LoadFrame() const { return _loadFrame; }
    void Tick() { _engine->Tick(kFrame); }
    LevelBehaviour* Level() const {
        LevelBehaviour* l = LevelsLoader::CurrentController();
        return l && l->Player() && l->Grid() ? l : nullptr;
    }
    PlayerBehaviour* Hero() const { return Level() ? Level()->Player() : nullptr; }
    bool Moving() const { return Hero()->Movement() && Hero()->Movement()->IsMoving(); }
    bool Dead() const { return Hero()->Scores()->IsDead(); }
    bool Reached() const { return _finish.Get() && _finish.Get()->IsReached(); }
    int Stars() const {
        int n = 0;
        for (const auto& s : _stars) n += s.Get() && s.Get()->IsCollected();
        return n;
    }
    int StarCount() const { return static_cast<int>(_stars.size()); }
    bool HasMovingContent() const { return !_movers.empty(); }
    // A moving block can carry the hero: there waiting for it can make a route shorter.
    bool HasRides() const { return _rides; }
    // What the program prints at its end says the level was won: the hero rests on the finish, or the
    // game has counted the win and moved on to the next level (as the replay test reads it).
    static bool SummaryFinished() {
        const game::play::GameController* game = engine::FindObjectOfType<game::play::GameController>();
        return (game && game->LevelsWon() > 0) ||
               game::play::PlaySession::HeroSummary().find("finished: yes") != std::string::npos;
    }

    // The hero's cell (under its position: a hero carried by a block is where it is), its score, the
    // stars, the enemies and the secret walls.
    void KeyOfPlay(StateKey& key) const {
        const Vector3 p = Hero()->GetTransform().Position();
        key.values.push_back(static_cast<int64_t>(std::floor(p.x)) * 64 +
                             static_cast<int64_t>(std::floor(p.y)));
        key.values.push_back(Hero()->Scores()->Scores().Value());
        int64_t bits = 0, bit = 1;
        for (const auto& s : _stars) bits |= (s.Get() && s.Get()->IsCollected()) ? bit : 0, bit <<= 1;
        for (const auto& a : _alive) bits |= a() ? bit : 0, bit <<= 1;
        for (const auto& w : _secrets) bits |= (w.Get() && w.Get()->IsDestroyed()) ? bit : 0, bit <<= 1;
        key.values.push_back(bits);
    }
    // Where the moving content is: blocks, enemies, thrusting points and bullets in flight.
    void KeyOfMovers(StateKey& key) const {
        for (const auto& m : _movers) {
            engine::Transform* t = m.Get();
            if (!t) {
                key.values.push_back(-1);
                continue;
            }
            std::vector<engine::Transform*> stack{t};
            while (!stack.empty()) {
                engine::Transform* x = stack.back();
                stack.pop_back();
                const Vector3 p = x->Position();
                key.values.push_back(Grain(p.x, 0.25f) * 4096 + Grain(p.y, 0.25f));
                for (engine::Transform* c : x->Children()) stack.push_back(c);
            }
        }
        std::vector<int64_t> bullets;
        for (BaseBullet* b : engine::FindObjectsOfType<BaseBullet>()) {
            const Vector3 p = b->GetTransform().Position();
            bullets.push_back(Grain(p.x, 0.5f) * 4096 + Grain(p.y, 0.5f));
        }
        std::sort(bullets.begin(), bullets.end());
        key.values.push_back(static_cast<int64_t>(bullets.size()));
        key.values.insert(key.values.end(), bullets.begin(), bullets.end());
    }

private:
    template <class T>
    void Alive(GridBehaviour& grid) {
        for (T* e : grid.GetObjectsOfType<T>()) {
            engine::Ref<T> ref(e);
            _alive.push_back([ref] { return ref.Get() && ref.Get()->IsAlive(); });
        }
    }
    template <class T>
    void Movers(GridBehaviour& grid) {
        for (T* o : grid.GetObjectsOfType<T>())
            _movers.emplace_back(o->GetGameObject().LifeHandle(), &o->GetTransform());
    }
    void CollectContent() {
        GridBehaviour& grid = *Level()->Grid();
        if (CellBehaviour* f = grid.Finish())
            _finish = engine::Ref<FinishContent>(f->GetObject<FinishContent>());
        for (LevelCollectableObject* c : grid.GetObjectsOfType<LevelCollectableObject>())
            if (c->Data() && c->Data()->Type() == LevelCollectableType::Star) _stars.emplace_back(c);
        for (SecretWall* w : grid.GetObjectsOfType<SecretWall>()) _secrets.emplace_back(w);
        Alive<DefaultEnemy>(grid);
        Alive<PatrolEnemy>(grid);
        Alive<ChasingEnemy>(grid);
        Alive<ShooterEnemy>(grid);
        Movers<MovingBlock>(grid);
        _rides = !grid.GetObjectsOfType<MovingBlock>().empty();
        Movers<PatrolEnemy>(grid);
        Movers<ChasingEnemy>(grid);
        Movers<ShooterEnemy>(grid);
        Movers<DynamicSpikes>(grid);
        // A shooter wall shows nothing of its rhythm but its bullets; it makes the level's timing matter.
        Movers<ShooterWallObstacle>(grid);
    }

    std::vector<Drag> _drags;
    std::unique_ptr<engine::Engine> _engine;
    int _loadFrame = 0;
    engine::Ref<FinishContent> _finish;
    std::vector<engine::Ref<LevelCollectableObject>> _stars;
    std::vector<engine::Ref<SecretWall>> _secrets;
    std::vector<std::function<bool()>> _alive;
    std::vector<engine::Ref<engine::Transform>> _movers;
    bool _rides = false;
};

// How the last swipe of a script ended.
struct Outcome {
    enum Kind { Rest, Won, Dead, NoMove, Endless, Lost } kind = Rest;
    int restFrame = 0;  // the first frame of rest (Rest)
    int stars = 0;      // stars picked up when the finish was reached (Won)
    StateKey key;       // the state at rest (Rest)
};

Outcome Ended(Outcome::Kind kind) {
    Outcome o;
    o.kind = kind;
    return o;
}

struct LevelFacts {
    int loadFrame = 0;
    int readyFrame = 0;
    int starCount = 0;
    bool moving = false;
    bool rides = false;
    int period = 0;  // frames of the moving content's cycle when idle; 0 when none was found
};

class Solver {
public:
    struct Limits {
        int maxSwipes = 30;
        int maxStates = 6000;
        double maxSeconds = 240;
        std::vector<int> waits{0, 20, 50, 90};
    };
    struct Result {
        bool won = false;
        std::vector<Drag> shortest;
        bool allStars = false;
        std::vector<Drag> withStars;
        int starCount = 0;
        int bestStars = 0;  // most stars of any win found
        int states = 0;
        int trials = 0;
        double seconds = 0;
        bool exhausted = false;  // every state was seen: no better answer exists under the search's rules
    };

    Solver(int level, fs::path dataDir, Limits limits)
        : _level(level), _dataDir(std::move(dataDir)), _limits(std::move(limits)) {}

    // The level's facts from an idle run: when it is ready, its stars, its moving content's period.
    LevelFacts Facts() {
        Trial t(_level, {}, _dataDir);
        LevelFacts f;
        f.loadFrame = t.LoadFrame();
        while (t.Frame() < std::max(f.loadFrame + kReadyFrames, kEarliestSwipe - 1)) t.Tick();
        f.readyFrame = t.Frame();
        f.starCount = t.StarCount();
        f.moving = t.HasMovingContent();
        f.rides = t.HasRides();
        if (!f.moving) return f;
        std::vector<StateKey> seen;
        for (int i = 0; i < kIdleWarmup + kIdleFrames; ++i) {
            t.Tick();
            if (i < kIdleWarmup) continue;
            StateKey k;
            t.KeyOfMovers(k);
            seen.push_back(std::move(k));
        }
        const int n = static_cast<int>(seen.size());
        for (int p = 1; p <= kMaxPeriod && f.period == 0; ++p) {
            bool same = true;
            for (int i = 0; i + p < n && same; ++i)
                same = seen[static_cast<size_t>(i)] == seen[static_cast<size_t>(i + p)];
            if (same) f.period = p;
        }
        return f;
    }

    // Plays the script and reports how its last swipe ended.
    Outcome Play(const std::vector<Drag>& drags, const LevelFacts& facts) {
        ++_trials;
        Trial t(_level, drags, _dataDir);
        Outcome out;
        const Drag& last = drags.back();
        while (t.Frame() < last.frame) t.Tick();
        bool moved = false;
        int still = 0;
        for (;;) {
            t.Tick();
            if (t.Dead()) return Ended(Outcome::Dead);
            if (t.Reached()) {
                out.kind = Outcome::Won;
                out.stars = t.Stars();
                // The program's end: the hero must rest on the finish, alive, when it prints its line.
                const int end = std::max(60, last.frame + kReleaseAfter + kProgramTail);
                while (t.Frame() < end) t.Tick();
                if (!Trial::SummaryFinished()) out.kind = Outcome::Lost;
                return out;
            }
            const bool moving = t.Moving();
            moved = moved || moving;
            still = moving ? 0 : still + 1;
            if (t.Frame() > last.frame + kReleaseAfter && still >= kRestFrames) {
                if (!moved) return Ended(Outcome::NoMove);
                break;
            }
            if (t.Frame() > last.frame + kSwipeFrameLimit) return Ended(Outcome::Endless);
        }
        out.kind = Outcome::Rest;
        out.restFrame = t.Frame() - kRestFrames + 1;
        out.key = KeyOf(t, facts);
        return out;
    }

    // With moving content the search runs twice: first with swipes at once after each rest (quick, and
    // enough where the timing is kind), then with the waits too: for what the first left unfound, and, where
    // a moving block can carry the hero, for a shorter win (a ride can save swipes).
    Result Solve() {
        const auto start = std::chrono::steady_clock::now();
        const LevelFacts facts = Facts();
        Result result = Search(facts, {0}, _limits.maxSwipes, false, start);
        const bool found = result.won && result.allStars;
        if (facts.moving && (!found || facts.rides) && Seconds(start) < _limits.maxSeconds) {
            // A shorter star route is not looked for: that search costs minutes on long star routes.
            const int depth = found ? static_cast<int>(result.shortest.size()) - 1 : _limits.maxSwipes;
            Result wider = Search(facts, _limits.waits, depth, found, start);
            auto better = [](const std::vector<Drag>& a, const std::vector<Drag>& b) {
                return !a.empty() && (b.empty() || a.size() < b.size());
            };
            if (better(wider.shortest, result.shortest)) result.shortest = wider.shortest;
            if (better(wider.withStars, result.withStars)) result.withStars = wider.withStars;
            result.won = !result.shortest.empty();
            result.allStars = !result.withStars.empty();
            result.bestStars = std::max(result.bestStars, wider.bestStars);
            result.states += wider.states;
            if (!result.allStars) result.exhausted = wider.exhausted;
        }
        result.trials = _trials;
        result.seconds = Seconds(start);
        return result;
    }

    // Breadth first over swipe sequences of at most maxSwipes swipes; the first win ends it when winOnly.
    Result Search(const LevelFacts& facts, const std::vector<int>& waits, int maxSwipes, bool winOnly,
                  std::chrono::steady_clock::time_point start) {
        Result result;
        result.starCount = facts.starCount;
        struct Node {
            std::vector<Drag> drags;
            int restFrame;
        };
        std::unordered_set<StateKey, StateKeyHash> seen;
        std::deque<Node> queue;
        {
            Trial root(_level, {}, _dataDir);
            while (root.Frame() < facts.readyFrame) root.Tick();
            seen.insert(KeyOf(root, facts));
        }
        queue.push_back({{}, facts.readyFrame});
        bool limited = false;
        while (!queue.empty()) {
            Node node = std::move(queue.front());
            queue.pop_front();
            const int depth = static_cast<int>(node.drags.size());
            if (depth >= maxSwipes || static_cast<int>(seen.size()) >= _limits.maxStates ||
                Seconds(start) > _limits.maxSeconds) {
                limited = true;
                break;
            }
            for (int wait : waits)
                for (int dir = 0; dir < 4; ++dir) {
                    std::vector<Drag> drags = node.drags;
                    drags.push_back({node.restFrame + 1 + wait, dir});
                    Outcome o = Play(drags, facts);
                    if (o.kind == Outcome::Won) {
                        if (!result.won) {
                            result.won = true;
                            result.shortest = drags;
                        }
                        result.bestStars = std::max(result.bestStars, o.stars);
                        if (o.stars == facts.starCount && !result.allStars) {
                            result.allStars = true;
                            result.withStars = drags;
                        }
                    }
                    if (o.kind == Outcome::Rest && seen.insert(o.key).second)
                        queue.push_back({std::move(drags), o.restFrame});
                }
            if (result.allStars || (winOnly && result.won)) break;
        }
        result.exhausted = !limited && !result.allStars;
        result.states = static_cast<int>(seen.size());
        return result;
    }

private:
    static double Seconds(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    StateKey KeyOf(const Trial& t, const LevelFacts& facts) const {
        StateKey k;
        t.KeyOfPlay(k);
        if (facts.moving) {
            t.KeyOfMovers(k);
            if (facts.period > 1)
                k.values.push_back(((t.Frame() - facts.loadFrame) % facts.period) / kPhaseGrain);
        }
        return k;
    }

    int _level;
    fs::path _dataDir;
    Limits _limits;
    int _trials = 0;
};

// Replays a script as the program does and tells whether the hero ends on the finish.
bool Replays(int level, const std::vector<Drag>& drags, const fs::path& dataDir) {
    Trial t(level, drags, dataDir);
    const int end = std::max(60, (drags.empty() ? 0 : drags.back().frame + kReleaseAfter) + kProgramTail);
    while (t.Frame() < end) t.Tick();
    return Trial::SummaryFinished();
}

int CatalogueSize(const std::string& assets) {
    std::ifstream in(assets + "/LevelsConfig.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("_levels") || !doc["_levels"].is_array()) return 0;
    return static_cast<int>(doc["_levels"].size());
}

std::string SolutionName(int level, bool stars) {
    return fmt::format("Level_{:02}{}.json", level, stars ? "_stars" : "");
}

// What the level brings, from the first line of its text map ("# Level N: what it brings"); empty when
// there is no map or no such line.
std::string LevelTitle(const std::string& assets, int level) {
    std::ifstream in(fmt::format("{}/Levels/src/Level_{:02}.txt", assets, level));
    std::string line;
    const std::string head = fmt::format("# Level {}: ", level);
    if (!std::getline(in, line) || line.rfind(head, 0) != 0) return {};
    return line.substr(head.size());
}

std::string Swipes(const std::vector<Drag>& drags) {
    std::string out;
    for (const Drag& d : drags) out += std::string(out.empty() ? "" : " ") + kDirectionNames[d.direction];
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Level solver: the fewest swipes that win each level, found by playing the game headless"};
    std::vector<int> levels;
    std::string assets = "assets", write, verify, table;
    Solver::Limits limits;
    app.add_option("levels", levels, "level numbers (default: the whole catalogue)");
    app.add_option("--assets", assets, "the game's assets folder");
    app.add_option("--write", write,
                   "write each level's solutions (Level_NN.json, Level_NN_stars.json) here");
    app.add_option("--verify", verify,
                   "fail unless the search finds what the solutions in this folder record, and they win");
    app.add_option("--table", table, "write the difficulty table (Markdown) to this file");
    app.add_option("--max-swipes", limits.maxSwipes, "give up on a level past this many swipes");
    app.add_option("--max-states", limits.maxStates, "give up on a level past this many states");
    app.add_option("--max-seconds", limits.maxSeconds, "give up on a level after this long");
    app.add_option("--waits", limits.waits, "frames waited before a swipe where content moves");
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetSinks({});
    engine::Application::SetAssetsPath(assets);
    const int count = CatalogueSize(assets);
    if (count == 0) {
        std::cerr << "levelsolve: no level catalogue in " << assets << "\n";
        return 2;
    }
    if (levels.empty())
        for (int n = 1; n <= count; ++n) levels.push_back(n);
    const fs::path dataDir = fs::temp_directory_path() / fmt::format("levelsolve-{}", ::getpid());

    int failures = 0;
    double total = 0;
    std::string rows = "| level | what it brings | fewest swipes | all three stars |\n|---|---|---|---|\n";
    for (int level : levels) {
        if (level < 1 || level > count) {
            std::cerr << "levelsolve: " << level << " is not a level (1 to " << count << ")\n";
            return 2;
        }
        Solver::Result r;
        try {
            r = Solver(level, dataDir, limits).Solve();
        } catch (const std::exception& e) {
            std::cout << fmt::format("level {:2}: {}\n", level, e.what());
            ++failures;
            continue;
        }
        total += r.seconds;
        const std::string stars = r.allStars ? fmt::format("yes in {}", r.withStars.size())
                                             : fmt::format("no ({} of {}{})", r.bestStars, r.starCount,
                                                           r.exhausted ? "" : ", gave up");
        std::cout << fmt::format("level {:2}: {} | all stars: {} | {} states, {} trials, {:.1f} s\n", level,
                                 r.won ? fmt::format("{} swipes ({})", r.shortest.size(), Swipes(r.shortest))
                                       : "NOT WON",
                                 stars, r.states, r.trials, r.seconds)
                  << std::flush;
        if (!r.won) ++failures;
        rows += fmt::format("| {} | {} | {} | {} |\n", level, LevelTitle(assets, level),
                            r.won ? std::to_string(r.shortest.size()) : "not won",
                            r.allStars ? std::to_string(r.withStars.size())
                                       : fmt::format("{} of {} only", r.bestStars, r.starCount));
        if (!write.empty() && r.won) {
            fs::create_directories(write);
            std::ofstream(fs::path(write) / SolutionName(level, false)) << ScriptJson(r.shortest);
            const fs::path starsFile = fs::path(write) / SolutionName(level, true);
            if (r.allStars)
                std::ofstream(starsFile) << ScriptJson(r.withStars);
            else
                fs::remove(starsFile);
        }
        if (!verify.empty()) {
            for (bool stars : {false, true}) {
                const fs::path file = fs::path(verify) / SolutionName(level, stars);
                const bool expected = stars ? r.allStars : r.won;
                if (!fs::exists(file)) {
                    if (expected) {
                        std::cout << fmt::format("  {} is missing: the search found one\n", file.string());
                        ++failures;
                    }
                    continue;
                }
                const std::vector<Drag> recorded = ReadScript(file.string());
                const std::vector<Drag>& found = stars ? r.withStars : r.shortest;
                if (!Replays(level, recorded, dataDir)) {
                    std::cout << fmt::format("  {} no longer wins\n", file.string());
                    ++failures;
                } else if (!expected || found.size() != recorded.size()) {
                    std::cout << fmt::format("  {} has {} swipes; the search finds {}\n", file.string(),
                                             recorded.size(),
                                             expected ? std::to_string(found.size()) : "none");
                    ++failures;
                }
            }
        }
    }
    fs::remove_all(dataDir);
    std::cout << fmt::format("{} levels searched in {:.1f} s; {} problems\n", levels.size(), total, failures);
    if (!table.empty()) std::ofstream(table) << rows;
    return failures == 0 ? 0 : 1;
}
