// Levels built from text maps with the real content templates and the hero stand-in, for scenario tests.
#pragma once

#include <string>

#include "game/level/level_build.h"
#include "game/level/level_text_map.h"
#include "hero_stand_in.h"
#include "level_fixture.h"

namespace leveltest {

class ContentTest : public LevelTest {
protected:
    ContentTest() { RegisterHeroStandIn(Catalogue()); }

    game::level::LevelBehaviour* BuildMap(const std::string& text) { return Build(game::level::LevelTextMap::Parse(text, "test map")); }
    game::level::LevelBehaviour* Build(const game::level::LevelDataAsset& asset) {
        auto* level = Await(game::level::LevelBuild::Build(asset, "Level", nullptr, std::nullopt)).Get();
        // One physics step for the content's neighbourhood probes.
        Frames(3);
        return level;
    }
    template <class T>
    T* At(game::level::LevelBehaviour& level, int column, int row) {
        return Cell(level, column, row)->GetObject<T>();
    }
    HeroStandIn* Hero(game::level::LevelBehaviour& level) { return static_cast<HeroStandIn*>(level.Player()); }
    engine::Vector3 Centre(int column, int row) { return {column + 0.5f, row + 0.5f, 0}; }
    // Runs frames until the hero stands still (at most `max`).
    void UntilStill(HeroStandIn& hero, int max = 300) {
        Frames(1);
        for (int i = 0; i < max && hero.Mover().IsMoving(); ++i) Frames(1);
    }
};

}  // namespace leveltest
