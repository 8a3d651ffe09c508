// One writer per data folder, the leftovers of cut saves, and termination signals as quit requests.
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/platform/input_system.h"
#include "engine/platform/quit_signals.h"
#include "support/engine_fixture.h"

namespace {

using engine::platform::DataFolderLock;
namespace fs = std::filesystem;

// Checks that one holder at a time owns a data folder, that only the holder clears leftover
// temporary files, and that termination signals turn into quit requests. Lock tests acquire a
// folder twice, within one process or across a fork, and compare the state, holder pid and error
// text of the loser. The lock lives as long as its DataFolderLock object or its process, so scope
// and process exit are part of what is tested. Signal tests run in death-test children and report
// through their exit status.
TEST(DataFolderLock, ASecondHolderIsToldWhoHoldsItUntilTheFirstGoes) {
    testsupport::TempDir dir;
    // Held in an optional so that reset() can release the lock in the middle of the test.
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(dir.Path());
    ASSERT_TRUE(first->IsHeld()) << first->Error();

    // Locks of one file taken through separate opens exclude each other, within a process too.
    DataFolderLock second = DataFolderLock::Acquire(dir.Path());
    EXPECT_EQ(second.GetState(), DataFolderLock::State::InUse);
    EXPECT_EQ(second.HolderPid(), getpid());
    EXPECT_EQ(second.Error(), "the data folder " + dir.Path() + " is in use by another slidemaze (process " +
                                  std::to_string(getpid()) + ")");

    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.Path()).IsHeld());
}

TEST(DataFolderLock, AnotherProcessHoldingItIsNamedAndItsEndFreesTheFolder) {
    testsupport::TempDir dir;
    // Two pipes keep the processes in step: on ready the child tells whether it got the lock, on
    // release the parent tells it to exit.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock held = DataFolderLock::Acquire(dir.Path());
        char c = held.IsHeld() ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        // _exit skips destructors, so the child does not delete the parent's temporary folder, and
        // the lock is freed by the end of the process rather than by the object.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has tried to lock, so the attempt below cannot come first.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    DataFolderLock mine = DataFolderLock::Acquire(dir.Path());
    EXPECT_EQ(mine.GetState(), DataFolderLock::State::InUse);
    EXPECT_EQ(mine.HolderPid(), child);
    (void)!write(release[1], "x", 1);
    int status = 0;
    // The child must be gone before the next Acquire, or it could still hold the lock.
    waitpid(child, &status, 0);
    EXPECT_TRUE(DataFolderLock::Acquire(dir.Path()).IsHeld());
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST(DataFolderLock, AFolderThatCannotBeLockedSaysWhy) {
    DataFolderLock lock = DataFolderLock::Acquire("/nonexistent/slidemaze");
    EXPECT_EQ(lock.GetState(), DataFolderLock::State::Unavailable);
    EXPECT_EQ(lock.Error(),
              "cannot open the lock file /nonexistent/slidemaze/slidemaze.lock: No such file or directory");
    EXPECT_TRUE(lock.RemoveStaleTemporaryFiles().empty());
}

TEST(DataFolderLock, TheHolderRemovesTheTemporaryFilesOfCutSavesOnly) {
    testsupport::TempDir dir;
    for (const char* name : {"User.json.tmp", "prefs.json.tmp", "User.json", "notes.txt"})
        std::ofstream(dir.File(name)) << "x";
    // A directory with the same ending must survive the cleanup.
    fs::create_directory(dir.File("folder.tmp"));

    DataFolderLock lock = DataFolderLock::Acquire(dir.Path());
    ASSERT_TRUE(lock.IsHeld());
    std::vector<std::string> removed = lock.RemoveStaleTemporaryFiles();
    // Directory listings come in no fixed order, so the names are sorted before comparing.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{"User.json.tmp", "prefs.json.tmp"}));
    EXPECT_TRUE(fs::exists(dir.File("User.json")));
    EXPECT_TRUE(fs::exists(dir.File("notes.txt")));
    EXPECT_TRUE(fs::exists(dir.File("folder.tmp")));

    // Without the lock another game may be writing them: they stay.
    std::ofstream(dir.File("User.json.tmp")) << "x";
    // The first lock is still in scope here, so this one does not get the folder.
    DataFolderLock other = DataFolderLock::Acquire(dir.Path());
    EXPECT_TRUE(other.RemoveStaleTemporaryFiles().empty());
    EXPECT_TRUE(fs::exists(dir.File("User.json.tmp")));
}

// Signals are process-wide: each case runs in a child of its own.
TEST(QuitSignals, ATerminationSignalStopsTheLoopAfterTheFrameAndASecondOneKills) {
    // Each exit code names the step that failed: 3 for a quit requested before the signal, 4 for a
    // signal not recorded, 5 for a quit not requested after the next Tick.
    EXPECT_EXIT(
        {
            engine::platform::InstallQuitSignalHandlers();
            engine::Engine eng;
            eng.Service<engine::platform::InputSystem>();
            eng.Tick(1.0f / 60);
            if (engine::Application::IsQuitRequested()) _exit(3);
            std::raise(SIGTERM);
            if (engine::platform::QuitSignalReceived() != SIGTERM) _exit(4);
            eng.Tick(1.0f / 60);
            _exit(engine::Application::IsQuitRequested() ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "");
    // The first SIGINT is caught and the second ends the process; _exit(0) is reached only if it
    // survives both, which fails the expectation.
    EXPECT_EXIT(
        {
            engine::platform::InstallQuitSignalHandlers();
            std::raise(SIGINT);
            std::raise(SIGINT);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

}  // namespace
