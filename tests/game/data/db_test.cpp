// The database facade: start-up loading, session counting, saving, and saves on focus loss and quit.
#include "game/data/db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "data_test_support.h"
#include "engine/core/game_object.h"
#include "engine/tasks/completion_source.h"
#include "game/data/data_content_service.h"
#include "game/data/db_autosave.h"
#include "game/data/loacal_data_storage.h"
#include "support/engine_fixture.h"

using namespace game::data;
using datatest::ReadText;
using datatest::WriteText;
namespace fs = std::filesystem;

namespace {

// Runs the database facade over real files in the test's data directory, mostly with a stubbed
// level catalogue. Initialize awaits the catalogue, then loads the records and counts the session
// in the user record; nothing is written until a save, which writes the dirty records. A new
// facade over the same directory plays the next start of the program and shows what the last one
// left behind. Other tests use a catalogue that completes late, a writer that refuses, or engine
// focus, pause and quit events.
class StubContent final : public IDataContentService {
public:
    bool fail = false;
    int calls = 0;
    engine::tasks::Task<std::vector<std::shared_ptr<Level>>> Levels() override {
        ++calls;
        // The failure travels inside the returned task; the call itself does not throw.
        if (fail)
            return engine::tasks::FromException<std::vector<std::shared_ptr<Level>>>(
                std::make_exception_ptr(std::runtime_error("no asset at key 'LevelsConfig'")));
        return engine::tasks::FromResult(
            std::vector<std::shared_ptr<Level>>{std::make_shared<Level>(0, Setting("Default", "Stone")),
                                                std::make_shared<Level>(1, Setting("Wide", "Ice"))});
    }
};

// A catalogue that arrives when the test says so.
class LateContent final : public IDataContentService {
public:
    // The task handed out by Levels stays pending until the test calls SetResult on this source.
    engine::tasks::CompletionSource<std::vector<std::shared_ptr<Level>>> levels;
    engine::tasks::Task<std::vector<std::shared_ptr<Level>>> Levels() override { return levels.Task(); }
};

class DbTest : public testsupport::EngineTest {
protected:
    // Shared by the facades a test starts, so its call count adds up over them.
    std::shared_ptr<StubContent> content = std::make_shared<StubContent>();

    // One start of the program: a fresh facade over the data directory.
    std::unique_ptr<Db> Start() {
        auto db = std::make_unique<Db>(std::make_shared<LoacalDataStorage>(), content);
        // GetResult throws if start-up failed, so a facade returned from here has its records
        // loaded.
        db->Initialize().GetResult();
        return db;
    }
    std::string File(const char* name) const { return dataDir.File(name); }
};

TEST_F(DbTest, FirstRunUsesDefaultsAndSavesOnlyTheUser) {
    Db db(std::make_shared<LoacalDataStorage>(), content);
    // Before Initialize the records are null, while the session already exists with number 1 and
    // the content is empty.
    EXPECT_EQ(db.User(), nullptr);
    EXPECT_EQ(db.GameSettings(), nullptr);
    EXPECT_EQ(db.Session().Number(), 1);
    EXPECT_TRUE(db.Content().Levels().empty());

    auto initialized = db.Initialize();
    // The stub's task is complete when it is returned, so Initialize finishes within the call and
    // no engine frame is needed.
    ASSERT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_EQ(db.Content().Levels().size(), 2u);
    EXPECT_EQ(db.User()->SessionNumber(), 1);
    EXPECT_EQ(db.Session().Number(), 1);
    EXPECT_EQ(db.Session().LevelStartCount, 0);
    // lowest() is the most negative float; min() would be the smallest positive normal one.
    EXPECT_EQ(db.Session().LevelStartTime, std::numeric_limits<float>::lowest());
    // Counting the session changes the user record alone, so it is the one record the first save
    // has to write.
    EXPECT_TRUE(db.User()->IsDirty());
    EXPECT_FALSE(db.GameSettings()->IsDirty());
    EXPECT_TRUE(db.GameSettings()->Music());
    EXPECT_FALSE(db.Tutorial()->IsDirty());
    EXPECT_TRUE(fs::is_empty(dataDir.Path()));  // nothing written before the first save
    EXPECT_TRUE(Log().Entries().empty());

    EXPECT_TRUE(db.Save().GetResult().Success);
    // The whole text is compared, which fixes field names, order and defaults. A field added to
    // the user record has to be added here too.
    EXPECT_EQ(ReadText(File("User.json")),
              R"({"_sessionNumber":1,"_levelsPlayed":0,"_currentLevel":0,"_maxLevel":0,)"
              R"("_resources":{"_keys":[],"_values":[]},"_unlockedBoosters":{"_keys":[],"_values":[]},)"
              R"("_levels":[],"_hasReview":false,"_interstitialAdViews":0,"_rewardedAdViews":0,)"
              R"("_lastSpinTime":0,"_gotFreeSpin":false,"_offerEndTime":0})");
    // Save skips clean records, so their files do not appear.
    EXPECT_FALSE(fs::exists(File("GameSettingsSavedData.json")));
    EXPECT_FALSE(fs::exists(File("ShopDataStorage.json")));
    EXPECT_FALSE(fs::exists(File("TutorialData.json")));
}

TEST_F(DbTest, SessionsAreCountedOverThreeStarts) {
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        auto db = Start();
        EXPECT_EQ(db->Session().Number(), start);
        EXPECT_EQ(db->User()->SessionNumber(), start);
        db->Save().GetResult();
        // The comma after the number keeps 1 from also matching 10 or 12.
        EXPECT_NE(ReadText(File("User.json")).find("\"_sessionNumber\":" + std::to_string(start) + ","),
                  std::string::npos);
    }
    // A start that ends without a save leaves the count as it was.
    Start();
    // The file holds 3 after the loop. The unsaved start counted to 4 in memory only, so this one
    // reads 3 again and arrives at 4, not 5.
    EXPECT_EQ(Start()->Session().Number(), 4);
}

TEST_F(DbTest, SessionNumberFromTheFile) {
    struct Case {
        int saved;
        int session;
        int counted;
    };
    // The session number never falls below 1, while the record counts on from what was saved: -5
    // becomes -4 in the record and 1 in the session. At the largest int the count stays where it
    // is instead of overflowing.
    const Case cases[] = {
        {7, 8, 8},
        {-5, 1, -4},
        {0, 1, 1},
        {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        WriteText(File("User.json"), "{\"_sessionNumber\":" + std::to_string(c.saved) + "}");
        auto db = Start();
        EXPECT_EQ(db->Session().Number(), c.session);
        EXPECT_EQ(db->User()->SessionNumber(), c.counted);
        // This holds for the largest int too: the user is marked dirty even when its number could
        // not rise.
        EXPECT_TRUE(db->User()->IsDirty());
        db->Save().GetResult();
        // The opening brace and the comma enclose the number, so the match covers all of it, sign
        // included.
        EXPECT_NE(ReadText(File("User.json")).find("{\"_sessionNumber\":" + std::to_string(c.counted) + ","),
                  std::string::npos);
    }
}

TEST_F(DbTest, BadUserFileIsKeptAsideAndTheDefaultsSaved) {
    WriteText(File("User.json"), R"({"_sessionNumber":"nine"})");
    auto db = Start();
    // The default record starts at 0 and this start counts it to 1.
    EXPECT_EQ(db->Session().Number(), 1);
    EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(
        Log().Contains(engine::LogType::Error,
                       "Cannot read User.json: _sessionNumber: expected an integer, got a string \"nine\". "
                       "Kept it as User.json.bad; using the defaults."));
    db->Save().GetResult();
    // The save creates a new User.json and must leave the kept copy as it was, so the player's
    // original text survives.
    EXPECT_EQ(ReadText(File("User.json.bad")), R"({"_sessionNumber":"nine"})");
    EXPECT_NE(ReadText(File("User.json")).find(R"({"_sessionNumber":1,)"), std::string::npos);
}

TEST_F(DbTest, CatalogueFailureFailsInitializeBeforeAnyRecord) {
    content->fail = true;
    Db db(std::make_shared<LoacalDataStorage>(), content);
    auto initialized = db.Initialize();
    EXPECT_TRUE(initialized.IsFaulted());
    EXPECT_THROW(initialized.GetResult(), std::runtime_error);
    // The catalogue is awaited first, so its failure ends Initialize before a record is loaded or
    // a session counted.
    EXPECT_EQ(db.User(), nullptr);
    EXPECT_EQ(db.Session().Number(), 1);
}

TEST_F(DbTest, SecondInitializeFailsAndKeepsRecordsAndSession) {
    auto db = Start();
    auto user = db->User();
    auto again = db->Initialize();
    EXPECT_THROW(again.GetResult(), std::logic_error);
    // The same object is still in place, so code that kept the pointer from User() goes on working
    // with the live record.
    EXPECT_EQ(db->User(), user);
    EXPECT_EQ(db->Session().Number(), 1);
    EXPECT_EQ(user->SessionNumber(), 1);
    // One call came from each Initialize: the second still asks for the catalogue and is refused
    // after that.
    EXPECT_EQ(content->calls, 2);
}

// The records are loaded once the catalogue has arrived; the shipped one arrives through the asset
// catalogue at once.
TEST_F(DbTest, InitializeAwaitsTheCatalogueBeforeTheRecords) {
    auto late = std::make_shared<LateContent>();
    Db db(std::make_shared<LoacalDataStorage>(), late);
    auto initialized = db.Initialize();
    EXPECT_FALSE(initialized.IsCompleted());
    EXPECT_EQ(db.User(), nullptr);
    // SetResult runs the waiting rest of Initialize before it returns, so the next line can demand
    // completion.
    late->levels.SetResult({std::make_shared<Level>(0, Setting("Default", "Stone"))});
    ASSERT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_EQ(db.Content().Levels().size(), 1u);
    EXPECT_EQ(db.User()->SessionNumber(), 1);

    Db shipped(std::make_shared<LoacalDataStorage>(), std::make_shared<DataContentService>());
    ASSERT_TRUE(shipped.Initialize().IsCompletedSuccessfully());
    EXPECT_EQ(shipped.Content().Levels().size(), 40u);
}

TEST_F(DbTest, FacadeGoneBeforeTheCatalogueArrivesEndsItsInitialize) {
    auto late = std::make_shared<LateContent>();
    auto db = std::make_unique<Db>(std::make_shared<LoacalDataStorage>(), late);
    auto initialized = db->Initialize();
    // Initialize is still suspended when its facade is destroyed. When the catalogue arrives, the
    // rest must not touch the dead object; the task ends as canceled and nothing is logged.
    db.reset();
    late->levels.SetResult({});
    EXPECT_TRUE(initialized.IsCanceled());
    EXPECT_TRUE(Log().Entries().empty());
}

// A save nobody looks at still says why it failed; the record is written by the next save that works.
TEST_F(DbTest, FailedSaveIsLoggedAndRetriedLater) {
    // The writer below holds a reference to this flag, so the test can switch it between saves. It
    // is declared before the storage and the facade and so outlives both.
    bool failing = true;
    auto storage = std::make_shared<LoacalDataStorage>(
        [&failing](const std::string& path, const std::string& text, std::string& error) {
            if (failing) {
                error = "no space left on device";
                return false;
            }
            WriteText(path, text);
            return true;
        });
    Db db(storage, content);
    db.Initialize().GetResult();
    // Makes a second record dirty, so the failed save leaves two records waiting.
    db.GameSettings()->SetMusic(false);

    (void)db.Save();  // nobody awaits it
    EXPECT_TRUE(
        Log().Contains(engine::LogType::Error,
                       "Saving the player data failed: Cannot write User.json: no space left on device"));
    // A record stays dirty until it has been written. That is what lets the later save retry
    // without any new change.
    EXPECT_TRUE(db.User()->IsDirty());
    EXPECT_TRUE(db.GameSettings()->IsDirty());
    EXPECT_FALSE(fs::exists(File("User.json")));

    failing = false;
    EXPECT_TRUE(db.Save().GetResult().Success);
    EXPECT_FALSE(db.User()->IsDirty());
    EXPECT_EQ(ReadText(File("GameSettingsSavedData.json")),
              R"({"_sound":true,"_music":false,"_vibro":true})");
}

TEST_F(DbTest, ChangesAreSavedOnFocusLossPauseAndQuit) {
    // The autosave component is created without being given a facade, so the shared instance has
    // to be set and initialized before it is added.
    Db::SetInstance(std::make_unique<Db>(std::make_shared<LoacalDataStorage>(), content));
    Db::Instance().Initialize().GetResult();
    engine::GameObject::Create("autosave")->AddComponent<DbAutosave>();
    auto user = Db::Instance().User();

    struct Step {
        const char* name;
        std::function<void()> send;
        bool saves;
    };
    // Losing focus, pausing and quitting save; gaining focus and resuming leave the record dirty.
    const Step steps[] = {
        {"focus gained", [&] { engine->SendApplicationFocus(true); }, false},
        {"focus lost", [&] { engine->SendApplicationFocus(false); }, true},
        {"resumed", [&] { engine->SendApplicationPause(false); }, false},
        {"paused", [&] { engine->SendApplicationPause(true); }, true},
        {"quit", [&] { engine->SendApplicationQuit(); }, true},
    };
    int level = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // A new number for each step makes the user dirty again and tells this step's file from an
        // earlier one: focus gained leaves 1 unsaved, then focus lost writes 2.
        user->SetCurrentLevel(++level);
        s.send();
        EXPECT_EQ(!user->IsDirty(), s.saves);
        if (s.saves) {
            EXPECT_NE(ReadText(File("User.json")).find("\"_currentLevel\":" + std::to_string(level)),
                      std::string::npos);
        }
    }
    // The instance is shared by the whole process, so it is dropped here before the next test can
    // meet it.
    Db::SetInstance(nullptr);
}

}  // namespace
