// The slidemaze program in its stages: options, files and log, window, engine and backends, the game, the
// loop, the exit.
#include "app/game_app.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <type_traits>

#include "app/desktop_module.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/input_system.h"
#include "engine/platform/quit_signals.h"
#include "engine/platform/scripted_input.h"
#include "engine/render/debug_draw.h"
#include "engine/render/render_system.h"
#include "game/data/db_autosave.h"
#include "game/data/level_number.h"
#include "game/game_audio.h"
#include "game/game_info.h"
#include "game/game_setup.h"
#include "game/play/play_session.h"
#include "game/screens/gallery/screen_gallery.h"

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

// Exit codes of the program.
enum ExitCode : int {
    kExitOk = 0,
    kExitBadUsage = 2,        // a bad option, --input file or --level, or a data directory that cannot be had
    kExitNoWindow = 3,        // no window system, or the window did not open
    kExitNoScreenshot = 4,    // --screenshot was asked for and not saved
    kExitLevelNotLoaded = 5,  // a headless --level run ended without a hero, or no catalogue to check it in
    kExitDataInUse = 6,       // another game holds the data directory
    kExitStartupFailed = 7    // the game could not start (its data, catalogue or configuration)
};

// A whole number of type T from `min` on, in the program's own words when the value is none.
template <class T>
CLI::Validator WholeNumber(T min) {
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            if (ec == std::errc() && stop == end && value >= min) return {};
            if (std::is_signed_v<T> && min == std::numeric_limits<T>::min())
                return text + " is not a whole number";
            return fmt::format("{} is not a whole number from {} to {}", text, min,
                               std::numeric_limits<T>::max());
        },
        "INT");
}

// The command line: the options and the scripted input. An exit code when the run stops here (help, or a
// bad option or input file), else nothing.
std::optional<int> ParseOptions(int argc, char** argv, Options& opt,
                                engine::platform::ScriptedInput& script) {
    CLI::App cli{"slidemaze: slide the hero through the maze to the finish"};
    cli.add_flag("--headless", opt.headless, "Run without a window (null renderer, audio and input)");
    cli.add_option("--frames", opt.frames, "Stop after this many frames")->check(WholeNumber<int>(0));
    cli.add_option("--data-dir", opt.dataDir, "Directory for saves, preferences and logs");
    cli.add_option("--assets", opt.assetsDir, "Directory of the game's data assets");
    cli.add_option("--seed", opt.seed, "Seed of the random generator")
        ->check(WholeNumber<uint64_t>(0))
        ->each([&](const std::string&) { opt.seedGiven = true; });
    cli.add_option("--screenshot", opt.screenshot,
                   "Save a PNG of the window after --screenshot-frame frames, then quit");
    cli.add_option("--screenshot-frame", opt.screenshotFrame, "Frame of the screenshot (default 30)")
        ->check(WholeNumber<int>(1));
    cli.add_option("--input", opt.inputFile, "Scripted drags and taps (JSON) to play, headless or windowed");
    // Which numbers are levels is known once the catalogue is read (PrepareFiles).
    cli.add_option("--level", opt.level, "Play this level (1 is the first) in the game scene")
        ->check(WholeNumber<int>(std::numeric_limits<int>::min()))
        ->each([&](const std::string&) { opt.levelGiven = true; });
    cli.add_flag("--skip-loading", opt.skipLoading, "Leave out the simulated loading before the main menu");
    cli.add_option("--revive", opt.revive,
                   "Answer revive offers: auto (pay, else watch an ad), pay, ad or refuse (default auto)")
        ->check(CLI::IsMember({"auto", "pay", "ad", "refuse"}));
    auto galleryNames = game::screens::ScreenGallery::Names();
    galleryNames.push_back(game::screens::ScreenGallery::kList);
    cli.add_option("--gallery", opt.gallery, "Open a screen with sample data ('list' prints the names)")
        ->check(CLI::IsMember(galleryNames));
    cli.add_flag("--debug-draw", opt.debugDraw,
                 "Draw the design-aid lines over the world; F3 switches them (development builds)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "slidemaze: %s\nRun slidemaze --help for the options.\n", e.what());
        return kExitBadUsage;
    }

    if (opt.debugDraw && !game::kDevelopmentBuild) {
        std::fprintf(stderr, "slidemaze: --debug-draw is only in development builds (the debug preset)\n");
        return kExitBadUsage;
    }
    if (!opt.screenshot.empty() && opt.headless) {
        std::fprintf(stderr, "slidemaze: --screenshot needs the window; leave out --headless\n");
        return kExitBadUsage;
    }
    if (!opt.inputFile.empty()) {
        std::string why;
        if (!engine::platform::ScriptedInput::LoadFile(opt.inputFile, script, why)) {
            std::fprintf(stderr, "slidemaze: bad --input file: %s\n", why.c_str());
            return kExitBadUsage;
        }
    }
    return std::nullopt;
}

// The data directory (locked for the whole run), the assets folder with the level to play, the log file in
// the data directory, and the quit signals.
std::optional<int> PrepareFiles(const Options& opt, const char* argv0,
                                std::shared_ptr<engine::FileLogSink>& logFile,
                                std::optional<engine::platform::DataFolderLock>& dataLock) {
    std::string dataDir, error;
    if (!engine::platform::ResolveDataDirectory(opt.dataDir, dataDir, error)) {
        std::fprintf(stderr, "slidemaze: %s\n", error.c_str());
        return kExitBadUsage;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    // Saves flush to disk behind the frame loop; whatever is still landing at exit lands before it.
    engine::platform::SetBackgroundFileSync(true);
    engine::Application::SetAssetsPath(FindAssets(opt.assetsDir, argv0));
    if (opt.levelGiven) {
        using game::data::LevelNumber;
        std::string why;
        const auto check =
            LevelNumber::ValidateWithCatalogue(opt.level, engine::Application::AssetsPath(), why);
        if (check == LevelNumber::Check::NotInCatalogue) {
            std::fprintf(stderr, "slidemaze: --level: %d is not a level: %s\n", opt.level, why.c_str());
            return kExitBadUsage;
        }
        if (check == LevelNumber::Check::NoCatalogue) {
            std::fprintf(stderr, "slidemaze: level %d cannot be played: %s\n", opt.level, why.c_str());
            return kExitLevelNotLoaded;
        }
    }
    // One game writes a data directory at a time.
    dataLock = engine::platform::DataFolderLock::Acquire(dataDir);
    if (dataLock->GetState() == engine::platform::DataFolderLock::State::InUse) {
        std::fprintf(stderr, "slidemaze: %s; quit it first, or give another --data-dir\n",
                     dataLock->Error().c_str());
        return kExitDataInUse;
    }
    logFile = std::make_shared<engine::FileLogSink>(dataDir + "/slidemaze.log");
    if (logFile->IsOpen())
        engine::Debug::AddSink(logFile);
    else
        engine::Debug::LogWarningFormat(
            "Cannot write the log file {}/slidemaze.log; logging to the terminal only", dataDir);
    if (!dataLock->IsHeld()) engine::Debug::LogWarning("slidemaze: " + dataLock->Error());
    for (const std::string& name : dataLock->RemoveStaleTemporaryFiles())
        engine::Debug::LogFormat("Removed {}, left by a save that was cut short", name);
    engine::platform::InstallQuitSignalHandlers();
    return std::nullopt;
}

// The window of a windowed run, with its backends (none headless).
std::optional<int> OpenWindow(const Options& opt,
                              std::unique_ptr<engine::platform::IDesktopBackends>& desktop) {
    if (opt.headless) return std::nullopt;
    std::string reason;
    desktop = LoadDesktopBackends(reason);
    if (!desktop) {
        std::fprintf(stderr, "slidemaze: %s\nRun with --headless for a run without a window.\n",
                     reason.c_str());
        return kExitNoWindow;
    }
    if (!desktop->ProbeWindowSystem(reason)) {
        std::fprintf(stderr,
                     "slidemaze: no window system is available (%s).\n"
                     "Run with --headless for a run without a window.\n",
                     reason.c_str());
        return kExitNoWindow;
    }
    if (!desktop->OpenWindow({}, reason)) {
        std::fprintf(stderr, "slidemaze: cannot open the window (%s)\n", reason.c_str());
        return kExitNoWindow;
    }
    return std::nullopt;
}

// The engine: headless on manual 1/60 s frames, windowed on the steady clock; seeded as asked.
std::unique_ptr<engine::Engine> MakeEngine(const Options& opt) {
    engine::EngineOptions eo;
    eo.headless = opt.headless;
    eo.randomSeed = opt.seedGiven ? opt.seed : std::random_device{}();
    if (!opt.headless) eo.clock = std::make_unique<engine::SteadyClock>();
    auto eng = std::make_unique<engine::Engine>(std::move(eo));
    engine::Debug::LogFormat("slidemaze started (data: {}, assets: {}, seed: {})",
                             engine::Application::PersistentDataPath(), engine::Application::AssetsPath(),
                             engine::Random::Seed());
    return eng;
}

// The window's input and render backends; headless keeps the null ones. The sound device comes after the
// first frame (OpenSound).
void InstallBackends(engine::Engine& eng, engine::platform::IDesktopBackends* desktop) {
    if (!desktop) return;
    eng.Service<engine::platform::InputSystem>().SetBackend(desktop->CreatePlatformBackend());
    eng.Service<engine::render::RenderSystem>().SetBackend(desktop->CreateRenderBackend());
    engine::Debug::LogFormat("window {}", desktop->Describe());
}

// Opening the sound device takes longer than making the first frame, so the window shows that frame first;
// what already plays moves onto the device where it has got to.
void OpenSound(engine::Engine& eng, engine::platform::IDesktopBackends* desktop) {
    if (desktop) eng.Service<engine::audio::AudioSystem>().SetBackend(desktop->CreateAudioBackend());
}

// The game into the engine, its sound, then the first scene or the chosen level, with the script to play.
void StartGame(engine::Engine& eng, Options& opt, engine::platform::ScriptedInput script) {
    if constexpr (game::kDevelopmentBuild) {
        auto& debug = eng.Service<engine::render::DebugDraw>();
        debug.SetEnabled(opt.debugDraw);
        debug.SetToggleKey(engine::platform::KeyCode::F3);
    }
    game::GameSetup::Install(eng);
    game::data::DbAutosave::Attach();
    game::GameAudio::Current().Start(engine::Application::AssetsPath());
    const int lastScriptFrame = script.LastFrame();
    eng.Service<engine::platform::InputSystem>().SetScript(std::move(script));
    if (!opt.gallery.empty()) {
        game::screens::ScreenGallery::Open(opt.gallery);
        // Nothing is on screen yet: the gallery's scene is built now (GameSetup::Start does the same).
        eng.Scenes().FinishPendingLoad();
    } else {
        game::GameSetup::StartOptions start;
        start.level = opt.level;
        start.skipFakeLoading = opt.skipLoading;
        game::play::ParseReviveAnswer(opt.revive, start.policy.revive);
        start.screens = !opt.headless;
        game::GameSetup::Start(start);
    }
    // Headless play of a script ends a while after its last event, when the hero has come to rest.
    if (opt.headless && opt.frames < 0) opt.frames = std::max(opt.level > 0 ? 60 : 240, lastScriptFrame + 90);
}

struct LoopEnd {
    int frames = 0;
    bool screenshotSaved = false;
};

// Frames until quit, the frame limit or the screenshot; windowed runs are paced to the target frame rate
// and open the sound device once their first frame is shown.
LoopEnd RunLoop(engine::Engine& eng, const Options& opt, engine::platform::IDesktopBackends* desktop) {
    auto& render = eng.Service<engine::render::RenderSystem>();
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
            if (frame == 1) OpenSound(eng, desktop);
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
    return {frame, screenshotOk};
}

// The end of the run: the hero's and the flow's lines of a headless run, the quit notification, the last
// log line, and the exit code.
int Finish(engine::Engine& eng, const Options& opt, const LoopEnd& end,
           const std::shared_ptr<engine::FileLogSink>& logFile) {
    int code = kExitOk;
    // The gallery shows screens, not play: its headless list is the only thing it prints.
    if (opt.headless && opt.gallery.empty()) {
        const std::string summary = game::play::PlaySession::HeroSummary();
        if (!summary.empty()) {
            std::printf("%s\n", summary.c_str());
        } else if (opt.level > 0) {
            std::printf("hero: none (level %d did not load; see the log)\n", opt.level);
            code = kExitLevelNotLoaded;
        }
        std::printf("%s\n", game::play::PlaySession::FlowSummary().c_str());
        std::fflush(stdout);
    }
    if (const std::string& error = game::GameSetup::StartupError(); !error.empty()) {
        std::fprintf(stderr, "slidemaze: cannot start: %s\n", error.c_str());
        code = kExitStartupFailed;
    }
    eng.SendApplicationQuit();
    engine::platform::FinishPendingFileWrites();
    engine::Debug::LogFormat("slidemaze stopped after {} frames", end.frames);
    engine::Debug::RemoveSink(logFile);
    if (!opt.screenshot.empty() && !end.screenshotSaved) {
        std::fprintf(stderr, "slidemaze: the screenshot %s was not saved (see the log)\n",
                     opt.screenshot.c_str());
        return kExitNoScreenshot;
    }
    return code;
}

}  // namespace

int RunGame(int argc, char** argv) {
    Options opt;
    engine::platform::ScriptedInput script;
    if (auto stop = ParseOptions(argc, argv, opt, script)) return *stop;
    std::shared_ptr<engine::FileLogSink> logFile;
    std::optional<engine::platform::DataFolderLock> dataLock;
    if (auto stop = PrepareFiles(opt, argv[0], logFile, dataLock)) return *stop;
    std::unique_ptr<engine::platform::IDesktopBackends> desktop;
    if (auto stop = OpenWindow(opt, desktop)) return *stop;

    std::unique_ptr<engine::Engine> eng = MakeEngine(opt);
    InstallBackends(*eng, desktop.get());
    StartGame(*eng, opt, std::move(script));
    const LoopEnd end = RunLoop(*eng, opt, desktop.get());
    return Finish(*eng, opt, end, logFile);
}

}  // namespace app
