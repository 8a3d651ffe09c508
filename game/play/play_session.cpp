// The account of a run.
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
#include "game/play/game_controller.h"
#include "game/play/game_flow_settings.h"
#include "game/play/levels_loader.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"
#include "game/play/stand_in_screens.h"

namespace game::play {

std::string PlaySession::HeroSummary() {
    level::LevelBehaviour* level = LevelsLoader::CurrentController();
    PlayerBehaviour* hero = level ? level->Player() : nullptr;
    level::GridBehaviour* grid = level ? level->Grid() : nullptr;
    // A non-null hero implies a non-null level, which is why level is used further down without
    // another check.
    if (!hero || !grid || !hero->Scores()) return {};
    level::CellBehaviour* cell = hero->CurrentCell();
    // Without a cell, or when the grid has no coordinates for it, the line prints (-1, -1).
    auto at = cell ? grid->CoordinatesOf(*cell) : std::nullopt;
    // Passing over the finish cell in mid-slide does not count: the hero must be at rest there and
    // alive. Testing cell first keeps a null cell from matching a null finish.
    const bool finished = cell && cell == grid->Finish() && hero->Movement() &&
                          !hero->Movement()->IsMoving() && !hero->Scores()->IsDead();
    std::string summary =
        fmt::format("hero: cell ({}, {}) score {} finished: {}", at ? at->x : -1, at ? at->y : -1,
                    hero->Scores()->Scores().Value(), finished ? "yes" : "no");
    // What the hero picked up in the level, when it holds anything.
    engine::di::SceneContext* context = engine::di::SceneContext::For(level->GetGameObject());
    // Both the scene context and the controller are optional, and an empty storage adds no second
    // line at all.
    auto* resources = context ? context->GetContainer().TryResolve<meta::ResourcesController>() : nullptr;
    if (resources && !resources->LevelStorage().Content().empty()) {
        summary += "\nlevel resources:";
        for (const auto& pack : resources->LevelStorage().Content())
            summary += fmt::format(" {} {}", pack->Resource().ID(), pack->Count());
    }
    return summary;
}

// Appends lines in a fixed order, each group only when its object exists; just the scene line is
// unconditional.
std::string PlaySession::FlowSummary() {
    std::string out;
    // Puts the line break before each line but the first, so the text has no trailing newline.
    auto line = [&out](const std::string& text) { out += (out.empty() ? "" : "\n") + text; };
    engine::Scene* scene = engine::Engine::Current().Scenes().ActiveScene();
    line(fmt::format("scene: {}", scene ? scene->Name() : "none"));
    if (GameController* game = engine::FindObjectOfType<GameController>()) {
        // The index is zero-based and printed plus one: index 1 shows as level 2, and no current
        // level shows as 0. The saved index further down is printed unshifted.
        std::shared_ptr<data::Level> level = LevelsLoader::CurrentLevel();
        line(fmt::format("level: {} state: {} deaths: {} revives: {} restarts: {}",
                         level ? level->Index() + 1 : 0, ToString(game->State().Value()), game->DeathsCount(),
                         game->Revives(), game->RestartsCount()));
        line(fmt::format("levels: won {} lost {}", game->LevelsWon(), game->LevelsLost()));
    }
    if (StandInGameScreen* screen = engine::FindObjectOfType<StandInGameScreen>()) {
        const StandInGameScreen::Answers& a = screen->Counts();
        line(fmt::format("revive answers: paid {} ads {} refused {}", a.paid, a.watched, a.refused));
    }
    if (std::shared_ptr<data::User> user = data::Db::Instance().User()) {
        // Sum of the ranks over the saved levels, so ranks 1 and 3 give 4 stars.
        int stars = 0;
        for (const data::LevelSavedData& l : user->LevelsData()) stars += l.Rank();
        // The result of the lookup is ignored, so this 0 is printed unless the call writes an
        // amount.
        int gold = 0;
        user->Resources().TryGetValue("Gold", gold);
        line(fmt::format("saved: current level index {} max level {} levels played {} stars {} gold {}",
                         user->CurrentLevel(), user->MaxLevel(), user->LevelsPlayed(), stars, gold));
    }
    if (const std::string& error = GameFlowSettings::Current().startupError; !error.empty())
        line("startup failed: " + error);
    return out;
}

}  // namespace game::play
