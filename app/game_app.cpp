// Command line and main loop of the slidemaze program.
#include "app/game_app.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/game_scene.h"
#include "app/hero_template.h"
#include "app/level_templates.h"
#include "app/scenes.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/input_system.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/sdl_platform_backend.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/window_probe.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "game/game_audio.h"
#include "game/level/layers.h"
#include "game/level/level_types.h"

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
    cli.add_option("--screenshot", opt.screenshot,
                   "Save a PNG of the window after --screenshot-frame frames, then quit");
    cli.add_option("--screenshot-frame", opt.screenshotFrame, "Frame of the screenshot (default 30)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--input", opt.inputFile, "Scripted drags and taps (JSON) to play, headless or windowed");
    cli.add_option("--level", opt.level, "Play this level (1 is the first) in the game scene")
        ->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (!opt.screenshot.empty() && opt.headless) {
        std::fprintf(stderr, "slidemaze: --screenshot needs the window; leave out --headless\n");
        return 2;
    }
    engine::platform::ScriptedInput script;
    if (!opt.inputFile.empty()) {
        std::string why;
        if (!engine::platform::ScriptedInput::LoadFile(opt.inputFile, script, why)) {
            std::fprintf(stderr, "slidemaze: bad --input file: %s\n", why.c_str());
            return 2;
        }
    }

    std::string dataDir, error;
    if (!engine::platform::ResolveDataDirectory(opt.dataDir, dataDir, error)) {
        std::fprintf(stderr, "slidemaze: %s\n", error.c_str());
        return 2;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    // Saves flush to disk behind the frame loop; whatever is still landing at exit lands before it.
    engine::platform::SetBackgroundFileSync(true);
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

    std::shared_ptr<engine::platform::SdlWindow> window;
    if (!opt.headless) {
        std::string why;
        window = engine::platform::SdlWindow::Create({}, why);
        if (!window) {
            std::fprintf(stderr, "slidemaze: cannot open the window (%s)\n", why.c_str());
            return 3;
        }
    }

    engine::EngineOptions eo;
    eo.headless = opt.headless;
    eo.randomSeed = opt.seedGiven ? opt.seed : std::random_device{}();
    if (!opt.headless) eo.clock = std::make_unique<engine::SteadyClock>();
    engine::Engine eng(std::move(eo));
    game::level::Layers::NameAll();
    game::level::LevelTypes::RegisterAll();
    RegisterLevelTemplates(eng.Service<engine::assets::AssetCatalogue>());
    RegisterHeroTemplate(eng.Service<engine::assets::AssetCatalogue>());
    engine::Debug::LogFormat("slidemaze started (data: {}, assets: {}, seed: {})", dataDir,
                             engine::Application::AssetsPath(), engine::Random::Seed());
    game::GameAudio::Current().Start(engine::Application::AssetsPath());

    auto& input = eng.Service<engine::platform::InputSystem>();
    auto& render = eng.Service<engine::render::RenderSystem>();
    if (window) {
        input.SetBackend(std::make_unique<engine::platform::SdlPlatformBackend>(window));
        render.SetBackend(std::make_unique<engine::render::SdlRenderBackend>(window));
        eng.Service<engine::audio::AudioSystem>().SetBackend(
            engine::audio::OpenALAudioBackend::OpenOrSilent());
        engine::Debug::LogFormat("window {}x{} ({} renderer{})", window->DrawableSize().x,
                                 window->DrawableSize().y, window->RendererName(),
                                 window->HasVsync() ? ", vsync" : "");
    }
    const int lastScriptFrame = script.LastFrame();
    input.SetScript(std::move(script));
    const std::string firstScene = RegisterScenes(eng.Scenes());
    if (opt.level > 0)
        StartSession(opt.level);
    else
        eng.Scenes().LoadScene(firstScene);
    // Headless play of a script ends a while after its last event, when the hero has come to rest.
    if (opt.headless && opt.frames < 0 && opt.level > 0) opt.frames = std::max(60, lastScriptFrame + 90);

    bool screenshotDone = false, screenshotOk = false;
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    int frame = 0;
    while (!engine::Application::IsQuitRequested() && (opt.frames < 0 || frame < opt.frames)) {
        if (!opt.screenshot.empty() && frame + 1 == opt.screenshotFrame)
            render.RequestCapture(opt.screenshot, [&](bool ok, const std::string&) {
                screenshotDone = true;
                screenshotOk = ok;
            });
        if (opt.headless) {
            eng.Tick(1.0f / 60.0f);
        } else {
            eng.Tick();
            // Pace to the target frame rate; without one, vsync paces, or 60 fps when there is no vsync.
            int fps = engine::Application::TargetFrameRate();
            if (fps <= 0 && !render.Backend().HasVsync()) fps = 60;
            if (fps > 0) {
                nextFrame +=
                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                auto now = Clock::now();
                if (nextFrame > now)
                    std::this_thread::sleep_until(nextFrame);
                else if (now - nextFrame > std::chrono::milliseconds(250))
                    nextFrame = now;  // far behind (a stall): do not race to catch up
            }
        }
        ++frame;
        if (screenshotDone) break;
    }
    int code = 0;
    if (opt.headless && opt.level > 0) {
        const std::string summary = HeroSummary();
        if (summary.empty()) {
            std::printf("hero: none (level %d did not load; see the log)\n", opt.level);
            code = 5;
        } else {
            std::printf("%s\n", summary.c_str());
        }
        std::fflush(stdout);
    }
    eng.SendApplicationQuit();
    engine::platform::FinishPendingFileWrites();
    engine::Debug::LogFormat("slidemaze stopped after {} frames", frame);
    engine::Debug::RemoveSink(fileSink);
    if (!opt.screenshot.empty() && !screenshotOk) {
        std::fprintf(stderr, "slidemaze: the screenshot %s was not saved (see the log)\n",
                     opt.screenshot.c_str());
        return 4;
    }
    return code;
}

}  // namespace app
