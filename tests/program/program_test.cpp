// The program as a player (or a script) runs it: its command-line errors, one game per data folder,
// quitting mid-level by a signal or by closing the window, and data folders that are broken or refuse writes.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/program/close_window_x11.h"
#include "tests/program/program_runner.h"

namespace {

using namespace programtest;
namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// How many levels the shipped catalogue lists.
int ShippedLevelCount() {
    std::ifstream in(std::string(SLIDEMAZE_ASSETS) + "/LevelsConfig.json");
    return static_cast<int>(nlohmann::json::parse(in).at("_levels").size());
}

TEST(CommandLine, ErrorsSayWhatIsAllowedAndExitWithCode2) {
    Folder data, emptyAssets, noCatalogue;
    WriteText(emptyAssets.File("LevelsConfig.json"), R"({"$type": "LevelsConfig", "_levels": []})");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string said;
    };
    const int n = ShippedLevelCount();
    const std::string levels = "the levels are 1 to " + std::to_string(n) + "\n";
    const std::string past = std::to_string(n + 1);
    const Case cases[] = {
        {{"--level", "0"}, 2, "slidemaze: --level: 0 is not a level: " + levels},
        {{"--level", past}, 2, "slidemaze: --level: " + past + " is not a level: " + levels},
        {{"--level", "two"}, 2, "slidemaze: --level: two is not a whole number\n"},
        {{"--frames", "-1"}, 2, "slidemaze: --frames: -1 is not a whole number from 0 to 2147483647\n"},
        {{"--unknown"}, 2, "slidemaze: The following argument was not expected: --unknown\n"},
        {{"--level", "1", "--assets", emptyAssets.Path()},
         2,
         "slidemaze: --level: 1 is not a level: the level catalogue holds no levels\n"},
        {{"--level", "1", "--assets", noCatalogue.Path()},
         5,
         "slidemaze: level 1 cannot be played: the level catalogue cannot be read: no asset at key "
         "'LevelsConfig'\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--frames", "1", "--data-dir", data.Path()});
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        Program p = Program::Run(args);
        EXPECT_EQ(p.Code(), c.code);
        EXPECT_EQ(p.Err().substr(0, p.Err().find('\n') + 1), c.said) << p.Err();
        EXPECT_EQ(p.Out(), "");
    }
}

TEST(CommandLine, AWindowedRunWithoutItsModuleNamesTheFileAndAHeadlessOneNeedsNone) {
    // The program alone in a folder: the window module is looked for beside it, and only for a window.
    Folder alone, data;
    const std::string program = alone.File("slidemaze");
    fs::copy_file(SLIDEMAZE_BIN, program);
    Program windowed({"--frames", "1", "--data-dir", data.Path()}, {"SDL_VIDEODRIVER=dummy"}, program);
    windowed.Start();
    ASSERT_TRUE(windowed.Wait());
    EXPECT_EQ(windowed.Code(), 3);
    EXPECT_EQ(windowed.Err().substr(0, windowed.Err().find('\n') + 1),
              "slidemaze: cannot load the window module " + alone.File("slidemaze_desktop.so") +
                  ": cannot open shared object file: No such file or directory\n")
        << windowed.Err();
    Program headless({"--headless", "--level", "1", "--frames", "10", "--data-dir", data.Path()}, {},
                     program);
    headless.Start();
    ASSERT_TRUE(headless.Wait());
    EXPECT_EQ(headless.Code(), 0) << headless.Err();
}

// Opening the sound device takes longer than the first frame, so it comes after that frame: a run of one
// frame never opens it, a run of two does (an unknown OpenAL driver makes the attempt say so everywhere).
TEST(WindowedStart, TheSoundDeviceOpensOnceTheFirstFrameIsShown) {
    Folder data;
    for (const auto& [frames, opened] : {std::pair{"1", false}, std::pair{"2", true}}) {
        Program p = Program::Run({"--level", "1", "--frames", frames, "--data-dir", data.Path()},
                                 {"SDL_VIDEODRIVER=dummy", "ALSOFT_DRIVERS=none-such"});
        EXPECT_EQ(p.Code(), 0) << p.Err();
        EXPECT_EQ(Has(p.Err(), "Audio: no audio device could be opened"), opened) << frames << "\n"
                                                                                  << p.Err();
    }
}

TEST(CommandLine, WithoutADisplayAWindowedRunSaysSoRatherThanRunOnAWindowlessDriver) {
    // SDL would fall back to its window-less "offscreen" driver: a window nobody sees, and nothing to close.
    Folder data;
    Program p = Program::Run({"--frames", "1", "--data-dir", data.Path()},
                             {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(p.Code(), 3);
    EXPECT_TRUE(Has(p.Err(), "slidemaze: no window system is available (")) << p.Err();
    EXPECT_TRUE(Has(p.Err(), "Run with --headless for a run without a window.\n")) << p.Err();
}

// Waits until the program holds the folder's lock and has loaded its level; callers wrap it in
// ASSERT_NO_FATAL_FAILURE, so that a start too slow for the wait ends the test as what it is.
void AwaitPlaying(const Folder& data, const Program& p) {
    ASSERT_TRUE(WaitFor([&] {
        return ReadText(data.File("slidemaze.lock")) == std::to_string(p.Pid()) + "\n";
    })) << "the game never held its data folder";
    // Waiting for the log line rather than a while: a loaded machine can take seconds to build the level.
    ASSERT_TRUE(WaitFor([&] { return Has(ReadText(data.File("slidemaze.log")), "is playable at frame"); }))
        << "the level was not playable within the wait; the game's log:\n"
        << ReadText(data.File("slidemaze.log"));
}

const char* kSaved = R"({"_sessionNumber":7,"_resources":{"_keys":["Coins"],"_values":[5]}})";

// What a run of level 1 after kSaved must leave: the start counted, the level counted, the coins kept.
void ExpectEarnedKept(const Folder& data) {
    const std::string user = ReadText(data.File("User.json"));
    EXPECT_TRUE(Has(user, R"("_sessionNumber":8,"_levelsPlayed":1,)")) << user;
    EXPECT_TRUE(Has(user, R"("_resources":{"_keys":["Coins"],"_values":[5]})")) << user;
    for (const auto& e : fs::directory_iterator(data.Path())) EXPECT_NE(e.path().extension(), ".tmp");
}

TEST(Quit, ATerminationSignalMidLevelQuitsCleanlyAndKeepsWhatWasEarned) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int signal;
    };
    const Case cases[] = {
        {"headless, SIGTERM", {"--headless"}, SIGTERM},
        {"headless, Ctrl-C", {"--headless"}, SIGINT},
        {"windowed, SIGTERM", {}, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder data;
        WriteText(data.File("User.json"), kSaved);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--level", "1", "--frames", "100000000", "--data-dir", data.Path()});
        Program p(args);
        p.Start();
        ASSERT_NO_FATAL_FAILURE(AwaitPlaying(data, p));
        p.Signal(c.signal);
        ASSERT_TRUE(p.Wait()) << p.Err();
        EXPECT_EQ(p.Code(), 0) << p.Err();
        ExpectEarnedKept(data);
    }
}

TEST(WindowClose, ClosingTheWindowMidLevelKeepsWhatWasEarned) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a window system (run under xvfb-run)";
    Folder data;
    WriteText(data.File("User.json"), kSaved);
    Program p({"--level", "1", "--data-dir", data.Path()});
    p.Start();
    ASSERT_NO_FATAL_FAILURE(AwaitPlaying(data, p));
    ASSERT_TRUE(WaitFor([] { return CloseWindowTitled("slidemaze"); }))
        << "no window titled slidemaze on " << std::getenv("DISPLAY") << "; the game's log:\n"
        << ReadText(data.File("slidemaze.log"));
    ASSERT_TRUE(p.Wait()) << p.Err();
    EXPECT_EQ(p.Code(), 0) << p.Err();
    ExpectEarnedKept(data);
}

TEST(DataFolder, ASecondGameOnTheSameFolderNamesTheHolderAndExits) {
    Folder data;
    Program first({"--headless", "--frames", "100000000", "--data-dir", data.Path()});
    first.Start();
    ASSERT_TRUE(
        WaitFor([&] { return ReadText(data.File("slidemaze.lock")) == std::to_string(first.Pid()) + "\n"; }));

    Program second = Program::Run({"--headless", "--level", "1", "--data-dir", data.Path()});
    EXPECT_EQ(second.Code(), 6);
    EXPECT_EQ(second.Err(), "slidemaze: the data folder " + data.Path() +
                                " is in use by another slidemaze (process " + std::to_string(first.Pid()) +
                                "); quit it first, or give another --data-dir\n");
    EXPECT_FALSE(fs::exists(data.File("User.json")));

    first.Signal(SIGTERM);
    ASSERT_TRUE(first.Wait());
    EXPECT_EQ(first.Code(), 0);
    // Once the first has gone, the folder is free.
    EXPECT_EQ(Program::Run({"--headless", "--frames", "1", "--data-dir", data.Path()}).Code(), 0);
}

TEST(DataFolder, AFolderThatRefusesWritesIsSaidOnceAndTheGamePlaysOn) {
    Folder data;
    // A folder in the way of the temporary file fails the save as a read-only or full disk does, also for
    // root.
    fs::create_directory(data.File("User.json.tmp"));
    Program p =
        Program::Run({"--headless", "--level", "1", "--input",
                      std::string(SLIDEMAZE_TEST_DATA) + "/level1_right.json", "--data-dir", data.Path()});
    EXPECT_EQ(p.Code(), 0) << p.Err();
    // The level is won and the next one played, with nothing saved.
    EXPECT_TRUE(Has(p.Out(), "levels: won 1 lost 0\n")) << p.Out();
    EXPECT_EQ(
        Count(p.Err(), "[error] Saving the player data failed: Cannot write User.json: cannot create '" +
                           data.File("User.json.tmp") + "': Is a directory. The game goes on"),
        1)
        << p.Err();
}

TEST(DataFolder, BrokenSavesAndCutSavesAreCleanedUpAtStart) {
    Folder data;
    std::string deep;
    for (int i = 0; i < 90000; ++i) deep += "{\"_levels\":[";
    WriteText(data.File("User.json"), deep);  // crashed the game at every start
    WriteText(data.File("TutorialData.json.tmp"), "{\"_deathStep");
    Program p = Program::Run({"--headless", "--level", "1", "--frames", "30", "--data-dir", data.Path()});
    EXPECT_EQ(p.Code(), 0) << p.Err();
    EXPECT_TRUE(Has(p.Err(),
                    "Cannot read User.json: nests at least 180000 levels deep; at most 64 are read. Kept it "
                    "as User.json.bad; using the defaults."))
        << p.Err();
    EXPECT_TRUE(Has(p.Err(), "Removed TutorialData.json.tmp, left by a save that was cut short")) << p.Err();
    EXPECT_FALSE(fs::exists(data.File("TutorialData.json.tmp")));
    EXPECT_EQ(ReadText(data.File("User.json.bad")), deep);
    EXPECT_TRUE(Has(ReadText(data.File("User.json")), R"("_sessionNumber":1,"_levelsPlayed":1,)"));
}

}  // namespace
