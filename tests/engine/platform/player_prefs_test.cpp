// Player preferences across runs, a broken file kept aside, and atomic file writes.
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "support/engine_fixture.h"

using engine::platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Checks that PlayerPrefs carries values from one instance to the next through prefs.json, that an
// unusable file is moved aside, and that WriteFileAtomically replaces a whole file or says why
// not. Tests work in a temporary directory, look at or plant files directly with Read and Write,
// and make a new PlayerPrefs on the same directory to play the next run. Errors are counted in a
// log that tests share, so the fixture empties it first.
std::string Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string and does not throw.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const std::string& path, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on file when the
    // function returns.
    std::ofstream(path) << text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() { testsupport::GlobalLog()->Clear(); }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveIntoANewInstance) {
    {
        PlayerPrefs prefs(dir.Path());
        EXPECT_EQ(prefs.GetInt("first_start", 1), 1);
        // Asking with a default does not store that default.
        EXPECT_FALSE(prefs.HasKey("first_start"));
        prefs.SetInt("first_start", 0);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 2.0f);
        prefs.SetString("IABTCF_AddtlConsent", "1~2878.89");
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        // Pins the exact text: keys stand in the order they were set, and 2.0 keeps its decimal
        // part, so it is still a float when read back.
        EXPECT_EQ(Read(dir.File("prefs.json")),
                  R"({"first_start":0,"volume":0.1,"whole":2.0,"IABTCF_AddtlConsent":"1~2878.89"})");
    }
    PlayerPrefs again(dir.Path());
    EXPECT_EQ(again.GetInt("first_start", 1), 0);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("whole"), 2.0f);
    EXPECT_EQ(again.GetString("IABTCF_AddtlConsent"), "1~2878.89");
    EXPECT_FALSE(again.HasKey("gone"));
    // A getter of another kind gives its default.
    EXPECT_EQ(again.GetInt("volume", -1), -1);
    EXPECT_EQ(again.GetString("first_start", "none"), "none");
    // An int is not converted to a float either: the stored 0 is passed over for 3.5.
    EXPECT_EQ(again.GetFloat("first_start", 3.5f), 3.5f);
    EXPECT_FALSE(fs::exists(dir.File("prefs.json.tmp")));
    EXPECT_EQ(testsupport::GlobalLog()->Count(engine::LogType::Error), 0);
}

// The preferences object is a temporary that dies at the end of its statement without a call to
// Save, so the value must be on file by then.
TEST_F(PlayerPrefsTest, UnsavedChangesAreWrittenWhenThePreferencesGo) {
    { PlayerPrefs(dir.Path()).SetInt("first_start", 0); }
    EXPECT_EQ(PlayerPrefs(dir.Path()).GetInt("first_start", 1), 0);
}

TEST_F(PlayerPrefsTest, BrokenFileIsKeptAsideAndDefaultsAreUsed) {
    // An object cut short, valid JSON that is not an object, and no JSON at all.
    for (std::string broken : {"{\"first_start\":0", "[1,2]", "not json"}) {
        testsupport::GlobalLog()->Clear();
        // Removes the copy from the round before, so the check below sees only this round's.
        fs::remove(dir.File("prefs.json.bad"));
        Write(dir.File("prefs.json"), broken);
        PlayerPrefs prefs(dir.Path());
        EXPECT_EQ(prefs.GetInt("first_start", 1), 1) << broken;
        EXPECT_FALSE(fs::exists(dir.File("prefs.json"))) << broken;
        EXPECT_EQ(Read(dir.File("prefs.json.bad")), broken);
        ASSERT_EQ(testsupport::GlobalLog()->Count(engine::LogType::Error), 1) << broken;
        EXPECT_TRUE(testsupport::GlobalLog()->Contains(engine::LogType::Error, dir.File("prefs.json")))
            << broken;
    }
}

TEST(AtomicFileTest, ReplacesWholeContentAndReportsFailure) {
    testsupport::TempDir dir;
    std::string error;
    // Longer than the new text, so writing over it without cutting it off would leave a tail.
    Write(dir.File("User.json"), "old content that is longer");
    ASSERT_TRUE(engine::platform::WriteFileAtomically(dir.File("User.json"), "{}", error)) << error;
    EXPECT_EQ(Read(dir.File("User.json")), "{}");
    EXPECT_FALSE(fs::exists(dir.File("User.json.tmp")));

    // The temporary file goes next to the target, so a missing directory already fails there and
    // the error names the .tmp path.
    EXPECT_FALSE(engine::platform::WriteFileAtomically(dir.File("no/such/dir/User.json"), "{}", error));
    EXPECT_NE(error.find("no/such/dir/User.json.tmp"), std::string::npos) << error;

    // A directory in the way: the rename fails and the temporary file is cleaned up.
    fs::create_directory(dir.File("Busy.json"));
    // Keeps the directory from being empty, so even a rename that may replace an empty one has to
    // fail.
    fs::create_directory(dir.File("Busy.json/inner"));
    EXPECT_FALSE(engine::platform::WriteFileAtomically(dir.File("Busy.json"), "{}", error));
    EXPECT_FALSE(fs::exists(dir.File("Busy.json.tmp")));
}
