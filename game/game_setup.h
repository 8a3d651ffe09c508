// The game's one entry point: everything the game puts into an engine before the first frame, and the start
// of a run.
#pragma once

#include <string>

#include "game/play/game_flow_settings.h"

namespace engine {
class Engine;
}

namespace game {

class GameSetup {
public:
    struct StartOptions {
        // 0: the first scene decides (the main menu for a returning player, the current level on the first
        // launch); N: straight into the game scene with level N, which becomes the current level.
        int level = 0;
        // Leaves out the returning player's simulated 2.6 s of loading.
        bool skipFakeLoading = false;
        // How the stand-in screens answer revive offers and level ends.
        play::StandInPolicy policy;
    };

    // Installs the game into the engine, once per engine and before anything else of the game runs: the
    // names of the layers, the level format's and the configuration assets' types, every object template
    // (one list per kind) and the scene builders. The program, the test fixtures, the benchmarks and the
    // tools call it.
    static void Install(engine::Engine& engine);

    // Starts the run, without waiting: the mobile analytics' activation, then the first scene.
    static void Start(const StartOptions& options);
    static void Start(int levelNumber) {
        StartOptions options;
        options.level = levelNumber;
        Start(options);
    }

    // Why the start-up failed (a missing or broken catalogue, configuration or saved data folder), for the
    // program to report; empty while it has not.
    static const std::string& StartupError();
};

}  // namespace game
