// A fresh headless engine with the game installed (layers, types, every template, the scenes), as the
// program has it.
#pragma once

#include "engine/assets/asset_catalogue.h"
#include "game/game_setup.h"
#include "support/engine_fixture.h"

namespace testsupport {

class GameTest : public EngineTest {
protected:
    GameTest() { game::GameSetup::Install(*engine); }

    engine::assets::AssetCatalogue& Catalogue() { return engine->Service<engine::assets::AssetCatalogue>(); }
};

}  // namespace testsupport
