// Save files written by someone else: nested too deep, full of keys or repeats; and a folder that refuses
// every write.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_test_support.h"
#include "game/data/db.h"
#include "game/data/loacal_data_storage.h"
#include "support/engine_fixture.h"

using namespace game::data;
using datatest::ReadText;
using datatest::WriteText;
namespace fs = std::filesystem;

namespace {

// Gives the storage strange or huge User.json texts and checks what is read, what is logged and
// which files are left. A file nested too deep is set aside and replaced by defaults, while
// unknown or repeated keys cost only a warning and the file stays in use. The reading tests load
// one record directly through the storage; the final one runs a whole Db with a writer that can
// refuse, through failure, recovery and a second failure.
class HostileSaves : public testsupport::EngineTest {
protected:
    template <class T>
    std::shared_ptr<T> Load() {
        // A new storage for each load, so the result depends on the file and not on an earlier
        // load. The record passed in is the default that comes back when the file cannot be used.
        LoacalDataStorage storage;
        return storage.Load(std::make_shared<T>()).Data;
    }
    std::string File(const char* name) const { return dataDir.File(name); }
};

// known must hold at least one member, because each generated key starts with a comma: two keys
// after "a":1 give {"a":1,"k0":0,"k1":1}.
std::string ManyKeys(int n, const std::string& known) {
    std::string text = "{" + known;
    for (int i = 0; i < n; ++i) text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

TEST_F(HostileSaves, AFileNestedTooDeepIsKeptAsideBeforeAnythingRecursesIntoIt) {
    // 90,000 levels overflowed the stack at every start, and the file stayed to do it again.
    std::string deep;
    // Each turn opens an object and an array, so 90,000 turns nest 180,000 levels.
    for (int i = 0; i < 90000; ++i) deep += "{\"_levels\":[";
    // substr drops the first brace because the one written here, with the session number, takes
    // its place; the depth stays 180,000. Nothing is ever closed, yet the report is about depth,
    // not about the missing ends.
    WriteText(File("User.json"), "{\"_sessionNumber\":4," + deep.substr(1));
    auto user = Load<User>();
    ASSERT_TRUE(user);
    // The file said 4, but nothing of it is used. It is 0 and not 1 because no facade counts a
    // session here.
    EXPECT_EQ(user->SessionNumber(), 0);
    EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(
        Log().Contains(engine::LogType::Error,
                       "Cannot read User.json: nests at least 180000 levels deep; at most 64 are read. "
                       "Kept it as User.json.bad; using the defaults."));
    EXPECT_TRUE(fs::exists(File("User.json.bad")));
    // The file is moved, not copied, so the next start does not run into it again.
    EXPECT_FALSE(fs::exists(File("User.json")));
}

TEST_F(HostileSaves, UnknownAndRepeatedKeysAreReadWithOneWarningEach) {
    struct Case {
        const char* name;
        std::string text;
        int sessionNumber;
        std::vector<std::string> warnings;
    };
    // A repeated object key takes its last value, here 9, but a key repeated in a saved dictionary
    // takes its first entry. Unknown keys share one warning that names the first three, however
    // many there are.
    const Case cases[] = {
        {"twenty thousand unknown keys",
         ManyKeys(20000, "\"_sessionNumber\":7"),
         7,
         {"User.json: ignored 20000 unknown keys: k0, k1, k2, ..."}},
        {"a repeated key",
         R"({"_sessionNumber":7,"_levelsPlayed":1,"_sessionNumber":9})",
         9,
         {"User.json: the key \"_sessionNumber\" appears twice; the last value is used"}},
        {"a resource listed twice",
         R"({"_sessionNumber":2,"_resources":{"_keys":["Coins","Keys","Coins"],"_values":[5,1,9]}})",
         2,
         {"User.json: _resources: lists 1 key(s) more than once, the first 'Coins'; each is read from its "
          "first "
          "entry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        WriteText(File("User.json"), c.text);
        auto user = Load<User>();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->SessionNumber(), c.sessionNumber);
        std::vector<std::string> warnings;
        for (const auto& e : Log().Entries()) {
            EXPECT_EQ(e.type, engine::LogType::Warning) << e.message;
            warnings.push_back(e.message);
        }
        EXPECT_EQ(warnings, c.warnings);
        // A warning does not set the file aside; it remains the save in use.
        EXPECT_TRUE(fs::exists(File("User.json")));
    }
    // Nothing is lost: the repeated resource stays in the file as it was read.
    int coins = 0;
    // Reads the file of the last case once more: Coins is listed with 5 and with 9, and the first
    // entry counts.
    EXPECT_TRUE(Load<User>()->Resources().TryGetValue("Coins", coins));
    EXPECT_EQ(coins, 5);
}

TEST_F(HostileSaves, ManyEntriesAreAllRead) {
    std::string keys, values;
    for (int i = 0; i < 20000; ++i) {
        // Every entry but the first is preceded by a comma.
        keys += (i ? ",\"r" : "\"r") + std::to_string(i) + "\"";
        values += (i ? "," : "") + std::to_string(i);
    }
    WriteText(File("User.json"), "{\"_resources\":{\"_keys\":[" + keys + "],\"_values\":[" + values + "]}}");
    auto user = Load<User>();
    EXPECT_EQ(user->Resources().Count(), 20000);
    int last = 0;
    EXPECT_TRUE(user->Resources().TryGetValue("r19999", last));
    EXPECT_EQ(last, 19999);
    // Size alone is no reason for a warning: 20,000 distinct keys are read in silence.
    EXPECT_TRUE(Log().Entries().empty());
}

// An empty catalogue is enough for Initialize to go on to the records.
class StubContent final : public IDataContentService {
public:
    engine::tasks::Task<std::vector<std::shared_ptr<Level>>> Levels() override {
        return engine::tasks::FromResult(std::vector<std::shared_ptr<Level>>{});
    }
};

// A read-only or full data folder fails every save alike: it is said once, and again only after a save
// has worked in between. The records keep their changes meanwhile.
TEST_F(HostileSaves, AFolderThatRefusesWritesIsReportedOnceAndNothingIsLost) {
    bool failing = true;
    auto storage = std::make_shared<LoacalDataStorage>(
        [&failing](const std::string& path, const std::string& text, std::string& error) {
            if (failing) {
                error = "cannot create '" + path + ".tmp': Read-only file system";
                return false;
            }
            WriteText(path, text);
            return true;
        });
    Db db(storage, std::make_shared<StubContent>());
    db.Initialize().GetResult();
    const char* failure = "Saving the player data failed: Cannot write User.json: cannot create";

    // Each round makes another change and fails to save it, so the record ends at 3 while the disk
    // has nothing.
    for (int level = 1; level <= 3; ++level) {
        db.User()->SetCurrentLevel(level);
        EXPECT_FALSE(db.Save().GetResult().Success);
    }
    // Three saves failed and one error was logged, so both texts checked below belong to the same
    // entry.
    EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, failure));
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "The game goes on and keeps every change in memory"));
    EXPECT_EQ(db.User()->CurrentLevel(), 3);
    EXPECT_TRUE(db.User()->IsDirty());

    failing = false;
    EXPECT_TRUE(db.Save().GetResult().Success);
    EXPECT_TRUE(Log().Contains(engine::LogType::Info, "The player data is saved again."));
    // The file gets the latest value; the levels in between were never written.
    EXPECT_NE(ReadText(File("User.json")).find("\"_currentLevel\":3"), std::string::npos);

    failing = true;
    // The successful save left the user clean, so a change is needed for this save to have
    // something to write and fail on.
    db.User()->SetCurrentLevel(4);
    EXPECT_FALSE(db.Save().GetResult().Success);
    // The log was not cleared, so this is the first error plus one more: the success in between
    // made the failure worth reporting again.
    EXPECT_EQ(Log().Count(engine::LogType::Error), 2);
}

}  // namespace
