// The start of a play session and the account of its hero.
#include "game/play/play_session.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/di/scene_context.h"
#include "engine/tasks/waits.h"
#include "game/data/db.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/meta/resources_controller.h"
#include "game/play/game_scene.h"
#include "game/play/levels_loader.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"

namespace game::play {

namespace {

using namespace engine;

tasks::Task<void> Run(int levelNumber) {
    try {
        auto initialize = data::Db::Instance().Initialize();
        co_await initialize;
    } catch (const std::exception& e) {
        Debug::LogError(
            std::string("slidemaze: the saved data or the level catalogue could not be loaded: ") + e.what());
        co_return;
    }
    std::shared_ptr<AsyncOperation> loading = Engine::Current().Scenes().LoadScene(kGameSceneName);
    auto loaded = tasks::ToTask(loading);
    co_await loaded;
    GameObject* controller = GameObject::Create("LevelsController");
    controller->AddComponent<LevelsLoader>();
    LevelsLoader::Load(levelNumber - 1);
}

}  // namespace

void PlaySession::Start(int levelNumber) {
    Run(levelNumber).Forget();
}

std::string PlaySession::HeroSummary() {
    level::LevelBehaviour* level = LevelsLoader::CurrentController();
    PlayerBehaviour* hero = level ? level->Player() : nullptr;
    level::GridBehaviour* grid = level ? level->Grid() : nullptr;
    if (!hero || !grid || !hero->Scores()) return {};
    level::CellBehaviour* cell = hero->CurrentCell();
    auto at = cell ? grid->CoordinatesOf(*cell) : std::nullopt;
    const bool finished = cell && cell == grid->Finish() && hero->Movement() &&
                          !hero->Movement()->IsMoving() && !hero->Scores()->IsDead();
    std::string summary =
        fmt::format("hero: cell ({}, {}) score {} finished: {}", at ? at->x : -1, at ? at->y : -1,
                    hero->Scores()->Scores().Value(), finished ? "yes" : "no");
    // What the hero picked up in the level, when it holds anything.
    engine::di::SceneContext* context = engine::di::SceneContext::For(level->GetGameObject());
    auto* resources = context ? context->GetContainer().TryResolve<meta::ResourcesController>() : nullptr;
    if (resources && !resources->LevelStorage().Content().empty()) {
        summary += "\nlevel resources:";
        for (const auto& pack : resources->LevelStorage().Content())
            summary += fmt::format(" {} {}", pack->Resource().ID(), pack->Count());
    }
    return summary;
}

}  // namespace game::play
