// Cold starts and windowed frames of the real program, run as a child process: headless to the first
// frame of a level, and windowed against the minimal SDL2 program built beside the benchmarks, paired in
// the same run. Windowed cases need a display or SDL_VIDEODRIVER=dummy; without one they are skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system of the child
};

// Runs the program with its output thrown away; ok when it exits with code 0.
Run Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        }
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

const std::string kGame = SLIDEMAZE_PROGRAM;
const std::string kMinimal = MINIMAL_SDL_PROGRAM;

// On a memory file system where there is one: the saves made at start-up then cost no disk flush, which
// would measure the disk rather than the program. The folder goes when the benchmark ends.
std::string DataDir() {
    struct Folder {
        fs::path path;
        Folder() {
            const fs::path base =
                fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
            path = base / ("slidemaze_start_bench_" + std::to_string(getpid()));
            fs::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path.string();
}

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    return (driver && *driver) || (display && *display);
}

// Whole process, start to exit, headless on level 5 for as many frames as the level takes to be ready
// (found first; the program exits with code 0 only when the level was ready, otherwise it says "hero:
// none" and exits with code 5). The "ready_frame" counter is that frame.
void BM_HeadlessColdStart(benchmark::State& state) {
    int ready = 1;
    auto run = [&](int frames) {
        return Spawn({kGame, "--headless", "--level", "5", "--frames", std::to_string(frames), "--data-dir",
                      DataDir()});
    };
    while (ready <= 10 && !run(ready).ok) ++ready;
    if (ready > 10) {
        state.SkipWithError("the level was not ready within 10 frames (or the program failed)");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        Run r = run(ready);
        state.SetIterationTime(r.wallSeconds);
        cpu += r.cpuSeconds;
    }
    state.counters["ready_frame"] = ready;
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_HeadlessColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Start to exit with one presented frame: the game on level 1, then the minimal program; the ratio of their
// mean wall times is the "vs_minimal" counter.
void BM_WindowedColdStart(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display: set SDL_VIDEODRIVER=dummy or run under xvfb-run");
        return;
    }
    double game = 0, minimal = 0, gameCpu = 0, minimalCpu = 0;
    int n = 0;
    for (auto _ : state) {
        Run g = Spawn({kGame, "--level", "1", "--frames", "1", "--data-dir", DataDir()});
        Run m = Spawn({kMinimal, "1"});
        if (!g.ok || !m.ok) {
            state.SkipWithError("a windowed run failed");
            return;
        }
        game += g.wallSeconds;
        minimal += m.wallSeconds;
        gameCpu += g.cpuSeconds;
        minimalCpu += m.cpuSeconds;
        ++n;
        state.SetIterationTime(g.wallSeconds);
    }
    state.counters["minimal_ms"] = minimal / n * 1e3;
    state.counters["vs_minimal"] = game / minimal;
    state.counters["cpu_vs_minimal"] = minimalCpu > 0 ? gameCpu / minimalCpu : 0;
}
BENCHMARK(BM_WindowedColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// CPU time per windowed frame: (CPU of a long run - CPU of a one-frame run) / the extra frames, for the game
// on level 1 and for the minimal program presenting frames.
void BM_WindowedFrameCpu(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display: set SDL_VIDEODRIVER=dummy or run under xvfb-run");
        return;
    }
    constexpr int kFrames = 181;
    const std::string frames = std::to_string(kFrames);
    double game = 0, minimal = 0;
    for (auto _ : state) {
        Run g1 = Spawn({kGame, "--level", "1", "--frames", "1", "--data-dir", DataDir()});
        Run gN = Spawn({kGame, "--level", "1", "--frames", frames, "--data-dir", DataDir()});
        Run m1 = Spawn({kMinimal, "1"});
        Run mN = Spawn({kMinimal, frames});
        if (!g1.ok || !gN.ok || !m1.ok || !mN.ok) {
            state.SkipWithError("a windowed run failed");
            return;
        }
        const double perGame = (gN.cpuSeconds - g1.cpuSeconds) / (kFrames - 1);
        game += perGame;
        minimal += (mN.cpuSeconds - m1.cpuSeconds) / (kFrames - 1);
        state.SetIterationTime(perGame);
    }
    state.counters["minimal_us"] = minimal / static_cast<double>(state.iterations()) * 1e6;
    state.counters["vs_minimal"] = minimal > 0 ? game / minimal : 0;
}
BENCHMARK(BM_WindowedFrameCpu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
