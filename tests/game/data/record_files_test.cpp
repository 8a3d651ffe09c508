// The saved files: exact text of every record, exact round trips, and how bad files load.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "data_test_support.h"
#include "game/data/date_time_ticks.h"
#include "game/data/game_settings_saved_data.h"
#include "game/data/loacal_data_storage.h"
#include "game/data/shop_data_storage.h"
#include "game/data/tutorial_data.h"
#include "game/data/user.h"
#include "support/engine_fixture.h"

using namespace game::data;
using datatest::ReadText;
using datatest::ToJson;
using datatest::WriteText;
namespace fs = std::filesystem;

namespace {

// The order of the keys is part of the expected text, as the comparison is made on the whole
// string. Dictionaries are written as two parallel lists, here both empty.
constexpr const char* kDefaultUser =
    R"({"_sessionNumber":1,"_levelsPlayed":0,"_currentLevel":0,"_maxLevel":0,)"
    R"("_resources":{"_keys":[],"_values":[]},"_unlockedBoosters":{"_keys":[],"_values":[]},"_levels":[],)"
    R"("_hasReview":false,"_interstitialAdViews":0,"_rewardedAdViews":0,"_lastSpinTime":0,"_gotFreeSpin":false,)"
    R"("_offerEndTime":0})";

TEST(RecordFiles, DefaultRecordsHaveTheirExactText) {
    User user;
    // A new User has session number 0, so this call accounts for the one value in the expected
    // text that is not a default.
    user.SetSessionNumber(1);  // as written at the end of a first start
    EXPECT_EQ(ToJson(user), kDefaultUser);
    EXPECT_EQ(ToJson(GameSettingsSavedData{}), R"({"_sound":true,"_music":true,"_vibro":true})");
    EXPECT_EQ(ToJson(ShopDataStorage{}), R"({"_datas":[]})");
    EXPECT_EQ(ToJson(TutorialData{}), R"({"_swipingStepCompleted":false,"_deathStepCompleted":false})");
}

// The counters 3, 12, 4, 5, 7 and 2 all differ, so a value written under another counter's key
// would change the text.
TEST(RecordFiles, PopulatedRecordsHaveTheirExactText) {
    User user;
    user.SetSessionNumber(3);
    user.SetLevelsPlayed(12);
    user.SetCurrentLevel(4);
    user.SetMaxLevel(5);
    // Entry i of "_keys" belongs to entry i of "_values", and both follow the order of the first
    // set. The boosters show that nothing is sorted: Shild is set before Freeze and stays before
    // it.
    user.Resources().SetValue("Gold", 250);
    user.Resources().SetValue("Shild", 2);
    user.UnlockedBoosters().SetValue("Shild", true);
    user.UnlockedBoosters().SetValue("Freeze", false);
    // The level index counts from 0, so a result for index 1 makes a list of two, with index 0
    // filled in as not completed and rank 0.
    user.OnLevelCompleted(1, true, 3);
    user.SetHasReview(true);
    user.SetInterstitialAdViews(7);
    user.SetRewardedAdViews(2);
    user.SetLastSpinTime(638500000000000000);
    user.SetGotFreeSpin(true);
    // This is 864000000000 ticks after the spin time, which is one day at 10,000,000 ticks per
    // second.
    user.SetOfferEndTime(638500864000000000);
    EXPECT_EQ(
        ToJson(user),
        R"({"_sessionNumber":3,"_levelsPlayed":12,"_currentLevel":4,"_maxLevel":5,)"
        R"("_resources":{"_keys":["Gold","Shild"],"_values":[250,2]},)"
        R"("_unlockedBoosters":{"_keys":["Shild","Freeze"],"_values":[true,false]},)"
        R"("_levels":[{"_isCompleted":false,"_rank":0},{"_isCompleted":true,"_rank":3}],)"
        R"("_hasReview":true,"_interstitialAdViews":7,"_rewardedAdViews":2,)"
        R"("_lastSpinTime":638500000000000000,"_gotFreeSpin":true,"_offerEndTime":638500864000000000})");

    GameSettingsSavedData settings;
    settings.SetMusic(false);
    settings.SetVibration(false);
    EXPECT_EQ(ToJson(settings), R"({"_sound":true,"_music":false,"_vibro":false})");

    ShopDataStorage shop;
    auto offer = shop.GetItemData("starter_offer");
    // The handle refers to the record held by the storage, so these setters show up in the
    // storage's own text. The four times differ only in the last digit: doubles of this size lie
    // 128 apart, so passing through one would make them all alike.
    offer->SetFirstInit(638400000000000001);
    offer->SetFirstShow(638400000000000002);
    offer->SetLastShow(638400000000000003);
    offer->SetLastPurchase(638400000000000004);
    offer->SetPurchaseCount(1);
    // Asking for an unknown id is enough to create its record, which is then written with zeros
    // after the earlier one.
    shop.GetItemData("coins_small");
    EXPECT_EQ(
        ToJson(shop),
        R"({"_datas":[{"_id":"starter_offer","_firstInit":638400000000000001,"_firstShow":638400000000000002,)"
        R"("_lastShow":638400000000000003,"_lastPurchase":638400000000000004,"_purchaseCount":1},)"
        R"({"_id":"coins_small","_firstInit":0,"_firstShow":0,"_lastShow":0,"_lastPurchase":0,"_purchaseCount":0}]})");

    TutorialData tutorial;
    tutorial.SetDeathStepCompleted(true);
    EXPECT_EQ(ToJson(tutorial), R"({"_swipingStepCompleted":false,"_deathStepCompleted":true})");
}

TEST(RecordFiles, LongValuesAndExtremesRoundTripExactly) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Read or written
    // through a double it would come back as 9007199254740992. The two limits cover the ends of
    // the 64-bit range.
    const int64_t values[] = {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                              638'512'345'678'901'234, 9'007'199'254'740'993 /* not a double */, -1};
    for (int64_t v : values) {
        SCOPED_TRACE(v);
        User user;
        user.SetLastSpinTime(v);
        user.SetOfferEndTime(v);
        user.SetSessionNumber(std::numeric_limits<int>::min());
        user.SetMaxLevel(std::numeric_limits<int>::max());
        std::string text = ToJson(user);
        User back;
        datatest::ReadInto(text, back);
        EXPECT_EQ(back.LastSpinTime(), v);
        EXPECT_EQ(back.OfferEndTime(), v);
        EXPECT_EQ(back.SessionNumber(), std::numeric_limits<int>::min());
        EXPECT_EQ(back.MaxLevel(), std::numeric_limits<int>::max());
        // Writing the reloaded record again must give the same text, which also covers the fields
        // that are not compared one by one.
        EXPECT_EQ(ToJson(back), text);

        ShopDataStorage shop;
        shop.GetItemData("x")->SetLastPurchase(v);
        ShopDataStorage shopBack;
        datatest::ReadInto(ToJson(shop), shopBack);
        // GetItemData would create a missing record with time 0. None of the values is 0, so an
        // item lost on the way would still fail here.
        EXPECT_EQ(shopBack.GetItemData("x")->LastPurchase(), v);
    }
}

class RecordLoad : public testsupport::EngineTest {
protected:
    // Each load uses a new storage and a new default record, so nothing carries over from an
    // earlier load in the same test. The result must report no error even for a damaged file: the
    // caller gets a usable record, and the trouble shows only in the log and in the file kept
    // aside.
    std::shared_ptr<GameSettingsSavedData> LoadSettings() {
        LoacalDataStorage storage;
        auto result = storage.Load(std::make_shared<GameSettingsSavedData>());
        EXPECT_FALSE(result.Error);
        return result.Data;
    }
    std::string Path() const { return dataDir.File("GameSettingsSavedData.json"); }
};

// What each kind of file loads as: read values or the defaults, the log line, and whether it is kept aside.
TEST_F(RecordLoad, LoadTable) {
    struct Case {
        const char* name;
        const char* text;   // null: no file
        bool music;         // the loaded record's value (default true)
        const char* error;  // expected in the one error line; null: no error line
        bool keptAside;
        const char* warning = nullptr;  // the one warning line; null: none
    };
    // Rows whose file is readable and names "_music" end with false, because the default is true
    // and a true could not be told from a value that was not read. The wrong type row has a good
    // "_sound" before the bad "_music", and the file is still rejected.
    const Case cases[] = {
        {"missing", nullptr, true, nullptr, false},
        {"empty", "", true, nullptr, false},
        {"blank", " \n\t", true, nullptr, false},
        {"valid", R"({"_sound":true,"_music":false,"_vibro":true})", false, nullptr, false},
        {"unknown keys", R"({"_music":false,"_volume":0.5,"IsDirty":true})", false, nullptr, false,
         "GameSettingsSavedData.json: ignored 2 unknown keys: _volume, IsDirty"},
        {"a repeated key", R"({"_music":true,"_music":false})", false, nullptr, false,
         "GameSettingsSavedData.json: the key \"_music\" appears twice; the last value is used"},
        {"missing keys keep the constructor's value", R"({})", true, nullptr, false},
        {"not JSON", "not json at all", true, "Cannot read GameSettingsSavedData.json: invalid JSON", true},
        {"truncated", R"({"_sound":true,"_mu)", true, "Cannot read GameSettingsSavedData.json: invalid JSON",
         true},
        {"wrong type", R"({"_sound":true,"_music":"yes"})", true,
         "Cannot read GameSettingsSavedData.json: _music: expected a boolean, got a string \"yes\".", true},
        {"not an object", R"([true,false])", true,
         "Cannot read GameSettingsSavedData.json: expected an object, got an array.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the data directory outlive a row. A ".bad" file left by an earlier row would
        // make the check for a kept file pass or fail wrongly. Removing a file that does not exist
        // is not an error for fs::remove.
        Log().Clear();
        fs::remove(Path());
        fs::remove(Path() + ".bad");
        // A null text leaves the file missing, while "" creates one of zero bytes, so the first
        // two rows are different cases.
        if (c.text) WriteText(Path(), c.text);

        auto record = LoadSettings();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Music(), c.music);
        // A record that was just loaded has nothing to save, whether it came from the file or fell
        // back to the defaults.
        EXPECT_FALSE(record->IsDirty());
        if (c.error) {
            EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
            EXPECT_TRUE(Log().Contains(engine::LogType::Error, c.error));
            EXPECT_TRUE(Log().Contains(engine::LogType::Error, "Kept it as GameSettingsSavedData.json.bad"));
        } else if (c.warning) {
            // Counting all entries, not only warnings, shows that the two unknown keys share one
            // line and that nothing else was logged.
            EXPECT_EQ(Log().Entries().size(), 1u);
            EXPECT_TRUE(Log().Contains(engine::LogType::Warning, c.warning));
        } else {
            EXPECT_TRUE(Log().Entries().empty());
        }
        EXPECT_EQ(fs::exists(Path() + ".bad"), c.keptAside);
        if (c.keptAside) {
            // The bad file is moved, not copied: its bytes are unchanged under the new name and
            // the old name is free again.
            EXPECT_EQ(ReadText(Path() + ".bad"), c.text);
            EXPECT_FALSE(fs::exists(Path()));
        }
    }
}

// Messages give the path from the root of the record down to the value, with list positions
// counted from 0, so one wrong entry can be found in a long file.
TEST_F(RecordLoad, WrongTypesDeepInsideNameTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits, so it has to be refused
    // by range. 18446744073709551615 is 2^64 - 1, above the int64 maximum of 9223372036854775807.
    // A null list is refused as well, unlike a key that is absent, which keeps its default.
    const Case cases[] = {
        {R"({"_levels":[{"_isCompleted":true,"_rank":2},{"_rank":"3"}]})",
         R"(_levels[1]._rank: expected an integer, got a string "3")"},
        {R"({"_resources":{"_keys":["Gold"],"_values":[1.5]}})",
         R"(_resources._values[0]: expected an integer, got number 1.5)"},
        {R"({"_sessionNumber":4294967296})",
         R"(_sessionNumber: number 4294967296 is out of range for int32)"},
        {R"({"_lastSpinTime":18446744073709551615})",
         R"(_lastSpinTime: number 18446744073709551615 is out of range for int64)"},
        {R"({"_levels":null})", R"(_levels: expected an array, got null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log().Clear();
        // The previous row moved its file to this name. Clearing it keeps the rows independent of
        // how older bad files are renamed.
        fs::remove(dataDir.File("User.json.bad"));
        WriteText(dataDir.File("User.json"), c.text);
        LoacalDataStorage storage;
        auto user = storage.Load(std::make_shared<User>()).Data;
        EXPECT_EQ(user->SessionNumber(), 0);
        EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
        // The full stop and the name of the kept file follow the error directly, so this matches
        // the line from its beginning to that name.
        EXPECT_TRUE(Log().Contains(engine::LogType::Error, std::string("Cannot read User.json: ") + c.error +
                                                               ". Kept it as User.json.bad"));
    }
}

// The file kept so far steps aside to the next free number when a new one arrives. After the
// second load, "first bad" is at .bad.1; after the third, "second bad" is at .bad.2 and "third
// bad" holds the plain name. Among the numbered files, a higher number is therefore newer.
TEST_F(RecordLoad, EveryBadFileIsKeptTheNewestUnderTheBadName) {
    for (const char* text : {"first bad", "second bad", "third bad"}) {
        WriteText(Path(), text);
        LoadSettings();
    }
    EXPECT_EQ(ReadText(Path() + ".bad"), "third bad");
    EXPECT_EQ(ReadText(Path() + ".bad.1"), "first bad");
    EXPECT_EQ(ReadText(Path() + ".bad.2"), "second bad");
    EXPECT_EQ(Log().Count(engine::LogType::Error), 3);
}

// Entries are paired by position up to the shorter list, and the difference in length is reported
// as dropped: 3 keys and 2 values keep two pairs and drop 1 entry. A missing list counts as empty.
// This is a warning only, so the file stays in place and the rest of the record is used.
TEST_F(RecordLoad, DictionaryListsOfUnequalLengthKeepTheMatchedPairs) {
    struct Case {
        const char* resources;
        std::vector<std::pair<std::string, int>> kept;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"_keys":["Gold","Shild","Power"],"_values":[5,1]})",
         {{"Gold", 5}, {"Shild", 1}},
         R"(User.json: _resources: holds 3 keys and 2 values; the 1 unmatched entries were dropped)"},
        {R"({"_keys":["Gold"],"_values":[5,6,7]})",
         {{"Gold", 5}},
         R"(User.json: _resources: holds 1 keys and 3 values; the 2 unmatched entries were dropped)"},
        {R"({"_keys":[],"_values":[1]})",
         {},
         R"(User.json: _resources: holds 0 keys and 1 values; the 1 unmatched entries were dropped)"},
        {R"({"_values":[1]})",
         {},
         R"(User.json: _resources: holds 0 keys and 1 values; the 1 unmatched entries were dropped)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        Log().Clear();
        // The session number is set to 2 because its default is 0, so the check below shows that
        // the rest of the file was read.
        WriteText(dataDir.File("User.json"),
                  std::string(R"({"_sessionNumber":2,"_resources":)") + c.resources + "}");
        LoacalDataStorage storage;
        auto user = storage.Load(std::make_shared<User>()).Data;
        EXPECT_EQ(user->SessionNumber(), 2);
        std::vector<std::pair<std::string, int>> got;
        // The pairs are collected in walking order, so the comparison covers their order too.
        for (auto [k, v] : user->Resources().Content()) got.emplace_back(k, v);
        EXPECT_EQ(got, c.kept);
        EXPECT_EQ(user->Resources().Count(), static_cast<int>(c.kept.size()));
        EXPECT_TRUE(Log().Contains(engine::LogType::Warning, c.warning));
        EXPECT_EQ(Log().Count(engine::LogType::Error), 0);
        EXPECT_FALSE(fs::exists(dataDir.File("User.json.bad")));
    }
}

// A tick is 100 nanoseconds, so the epoch value plus 1704067200 * 10,000,000 gives
// 638396640000000000.
TEST(DateTimeTicksTest, TicksCountFromTheStartOfYearOne) {
    EXPECT_EQ(DateTimeTicks::FromUnix(0, 0), DateTimeTicks::UnixEpochTicks);
    // 2024-01-01 00:00:00 UTC is 1704067200 Unix seconds.
    EXPECT_EQ(DateTimeTicks::FromUnix(1704067200, 0), 638396640000000000);
    // 123456789 nanoseconds are 1234567 ticks; the remaining 89 nanoseconds are dropped, not
    // rounded up.
    EXPECT_EQ(DateTimeTicks::FromUnix(1704067200, 123456789), 638396640001234567);
    // The third argument is an offset in seconds that is added to the result, here one hour.
    EXPECT_EQ(DateTimeTicks::FromUnix(1704067200, 0, 3600), 638396640000000000 + 3600LL * 10'000'000);
    // The two clocks are read one after the other, so their difference is the local offset plus a
    // little elapsed time. The comparison allows 600 seconds for that. Subtracting as integers
    // first matters, since tick counts of this size do not fit a double exactly while their small
    // difference does.
    const int64_t utc = DateTimeTicks::UtcNow();
    const int64_t local = DateTimeTicks::LocalNow();
    const int64_t offset =
        DateTimeTicks::LocalOffsetSeconds(std::time(nullptr)) * DateTimeTicks::TicksPerSecond;
    EXPECT_NEAR(static_cast<double>(local - utc), static_cast<double>(offset),
                600.0 * DateTimeTicks::TicksPerSecond);
}

}  // namespace
