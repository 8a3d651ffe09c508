// Command line and main loop of the slidemaze program.
#include "app/game_app.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/application.h"
#include "app/level_templates.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/window_probe.h"
#include "game/game_audio.h"

namespace app {

namespace {

std::string FindAssets(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    if (const char* env = std::getenv("SLIDEMAZE_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
#ifdef SLIDEMAZE_SOURCE_ASSETS
    return SLIDEMAZE_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace

int RunGame(int argc, char** argv) {
    Options opt;
    CLI::App cli{"slidemaze: slide the hero through the maze to the finish"};
    cli.add_flag("--headless", opt.headless, "Run without a window (null renderer, audio and input)");
    cli.add_option("--frames", opt.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", opt.dataDir, "Directory for saves, preferences and logs");
    cli.add_option("--assets", opt.assetsDir, "Directory of the game's data assets");
    cli.add_option("--seed", opt.seed, "Seed of the random generator")->each([&](const std::string&) {
        opt.seedGiven = true;
    });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    std::string dataDir, error;
    if (!engine::platform::ResolveDataDirectory(opt.dataDir, dataDir, error)) {
        std::fprintf(stderr, "slidemaze: %s\n", error.c_str());
        return 2;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Application::SetAssetsPath(FindAssets(opt.assetsDir, argv[0]));
    auto fileSink = std::make_shared<engine::FileLogSink>(dataDir + "/slidemaze.log");
    if (fileSink->IsOpen()) engine::Debug::AddSink(fileSink);

    if (!opt.headless) {
        std::string reason;
        if (!engine::platform::ProbeWindowSystem(reason)) {
            std::fprintf(stderr,
                         "slidemaze: no window system is available (%s).\n"
                         "Run with --headless for a run without a window.\n",
                         reason.c_str());
            return 3;
        }
    }

    engine::EngineOptions eo;
    eo.headless = opt.headless;
    eo.randomSeed = opt.seedGiven ? opt.seed : std::random_device{}();
    if (!opt.headless) eo.clock = std::make_unique<engine::SteadyClock>();
    engine::Engine eng(std::move(eo));
    RegisterLevelTemplates(eng.Service<engine::assets::AssetCatalogue>());
    engine::Debug::LogFormat("slidemaze started (data: {}, assets: {}, seed: {})", dataDir,
                             engine::Application::AssetsPath(), engine::Random::Seed());
    game::GameAudio::Current().Start(engine::Application::AssetsPath());

    int frame = 0;
    while (!engine::Application::IsQuitRequested() && (opt.frames < 0 || frame < opt.frames)) {
        if (opt.headless) {
            eng.Tick(1.0f / 60.0f);
        } else {
            eng.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        ++frame;
    }
    eng.SendApplicationQuit();
    engine::Debug::LogFormat("slidemaze stopped after {} frames", frame);
    engine::Debug::RemoveSink(fileSink);
    return 0;
}

}  // namespace app
