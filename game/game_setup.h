// The game's one entry point: everything the game puts into an engine before the first frame, and the start
// of a run.
#pragma once

namespace engine {
class Engine;
}

namespace game {

class GameSetup {
public:
    // Installs the game into the engine, once per engine and before anything else of the game runs: the
    // names of the layers, the level format's and the configuration assets' types, every object template
    // (one list per kind) and the scene builders. The program, the test fixtures, the benchmarks and the
    // tools call it.
    static void Install(engine::Engine& engine);

    // Starts the run, without waiting: with a one-based level number, a play session of that level in the
    // game scene (saved data and catalogue first); with 0, the first scene (for now the demo scene).
    static void Start(int levelNumber);
};

}  // namespace game
