// Whole-file writes with their writing, flush and rename on the writer thread: each file ends with its last
// write, readers in the program see what was written, a file that cannot be made is reported in the call.
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::ReadWholeFile;
using engine::platform::WriteFileAtomically;

// Runs whole-file writes with background sync on and checks both what callers read back and what
// is left on disk. The constructor turns the process-wide mode on for each test and the destructor
// turns it off, so it does not carry over into other suites. Tests write with WriteFileAtomically
// and read with ReadWholeFile. Where a check looks at the disk directly, pending writes are first
// landed by FinishPendingFileWrites or by switching the mode off.
class BackgroundFileSync : public ::testing::Test {
protected:
    BackgroundFileSync() { engine::platform::SetBackgroundFileSync(true); }
    ~BackgroundFileSync() override { engine::platform::SetBackgroundFileSync(false); }
    testsupport::TempDir dir;
};

TEST_F(BackgroundFileSync, EachFileEndsWithItsLastWriteAndReadersSeeEveryWrite) {
    const std::string a = dir.File("A.json"), b = dir.File("B.json");
    std::string error, text;
    // Writes to two files alternate without a pause, so a newer write of one file can be requested
    // while an older one is still landing.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(WriteFileAtomically(a, "a" + std::to_string(i), error)) << error;
        ASSERT_TRUE(WriteFileAtomically(b, "b" + std::to_string(i), error)) << error;
        // Reads come at i = 0, 10, 20 and 30, in the middle of the stream, and must return that
        // round's text, such as "a10".
        if (i % 10 == 0) {
            // A read waits for the write of its file still landing.
            ASSERT_TRUE(ReadWholeFile(a, text, error)) << error;
            EXPECT_EQ(text, "a" + std::to_string(i));
        }
    }
    // The fs::exists checks below do not wait as ReadWholeFile does, so the writes must be
    // finished first.
    engine::platform::FinishPendingFileWrites();
    ASSERT_TRUE(ReadWholeFile(a, text, error));
    EXPECT_EQ(text, "a39");
    ASSERT_TRUE(ReadWholeFile(b, text, error));
    EXPECT_EQ(text, "b39");
    EXPECT_FALSE(fs::exists(a + ".tmp"));
    EXPECT_FALSE(fs::exists(b + ".tmp"));
}

TEST_F(BackgroundFileSync, AFileThatCannotBeCreatedFailsInTheCallAndTheOldFileStays) {
    const std::string path = dir.File("User.json");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "old", error));
    engine::platform::FinishPendingFileWrites();
    // A directory at this path makes creating the temporary file fail. The first write has to be
    // finished by now, or its own temporary file could still be there.
    fs::create_directory(path + ".tmp");  // the temporary file's place is taken
    EXPECT_FALSE(WriteFileAtomically(path, "new", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    std::string text;
    ASSERT_TRUE(ReadWholeFile(path, text, error));
    EXPECT_EQ(text, "old");
}

TEST_F(BackgroundFileSync, AFolderThatIsMissingFailsInTheCall) {
    const std::string path = dir.File("gone/User.json");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    engine::platform::FinishPendingFileWrites();
    EXPECT_FALSE(fs::exists(dir.File("gone")));
}

TEST_F(BackgroundFileSync, ALeftoverTemporaryFileIsWrittenOver) {
    const std::string path = dir.File("Shop.json");
    std::string error, text;
    { std::ofstream(path + ".tmp") << "half a save"; }
    ASSERT_TRUE(WriteFileAtomically(path, "whole", error)) << error;
    engine::platform::FinishPendingFileWrites();
    ASSERT_TRUE(ReadWholeFile(path, text, error));
    EXPECT_EQ(text, "whole");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(BackgroundFileSync, SwitchingItOffLandsWhatIsPending) {
    const std::string path = dir.File("Shop.json");
    std::string error;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(WriteFileAtomically(path, std::to_string(i), error));
    // No FinishPendingFileWrites call comes first: the switch itself must land the last of the
    // five writes, "4".
    engine::platform::SetBackgroundFileSync(false);
    std::string text;
    ASSERT_TRUE(ReadWholeFile(path, text, error));
    EXPECT_EQ(text, "4");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

}  // namespace
