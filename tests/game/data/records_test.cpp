// Behaviour of the saved records: the list-backed dictionary, dirty flags, level results, shop items.
#include <gtest/gtest.h>

#include "game/data/dump_dictionary.h"
#include "game/data/game_settings_saved_data.h"
#include "game/data/shop_data_storage.h"
#include "game/data/tutorial_data.h"
#include "game/data/user.h"

using namespace game::data;

namespace {

TEST(DumpDictionaryTest, KeysKeepFirstSetOrderAndEverySetRaisesChanged) {
    DumpDictionary<std::string, int> d;
    // Starting from 42 shows that a failed lookup overwrites the output with the type's default
    // instead of leaving it alone.
    int value = 42;
    EXPECT_FALSE(d.TryGetValue("Coins", value));
    EXPECT_EQ(value, 0);

    std::vector<std::pair<std::string, int>> changes;
    // The handler records key and value for each call, so the check below covers the order and the
    // number of notifications as well as their content.
    d.Changed.Add([&](const std::string& k, int v) { changes.emplace_back(k, v); });
    d.SetValue("Coins", 5);
    d.SetValue("coins", 6);  // another key: case matters
    d.SetValue("Shild", 1);
    d.SetValue("Coins", 5);  // same value: still raised, position kept
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{
                           {"Coins", 5}, {"coins", 6}, {"Shild", 1}, {"Coins", 5}}));
    EXPECT_TRUE(d.TryGetValue("coins", value));
    EXPECT_EQ(value, 6);

    std::vector<std::string> keys;
    for (auto [k, v] : d.Content()) keys.push_back(k);
    // Setting "Coins" again did not move it to the end, so the order of a saved dictionary stays
    // stable as values change.
    EXPECT_EQ(keys, (std::vector<std::string>{"Coins", "coins", "Shild"}));
}

// The walk has to find its place again after each step, because the body may grow the lists and
// move their storage. Iterators or references held across the body would dangle.
TEST(DumpDictionaryTest, ContentVisitsEntriesAddedDuringTheWalk) {
    DumpDictionary<std::string, bool> d;
    d.SetValue("a", true);
    std::vector<std::string> seen;
    for (auto [k, v] : d.Content()) {
        seen.push_back(k);
        // The limit ends the walk, as each visited entry would otherwise add another one. Visiting
        // "a" adds "a+", and so on until "a+++" is the fourth and adds nothing.
        if (seen.size() < 4) d.SetValue(k + "+", !v);  // grows (and reallocates) while walking
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a+", "a++", "a+++"}));
}

// If the copy took the handlers along, changing it would notify whoever listens to the source. The
// counter stays at 1, from the set made before copying.
TEST(DumpDictionaryTest, CopiesTakeTheEntriesNotTheSubscribers) {
    DumpDictionary<std::string, int> d;
    int raised = 0;
    d.Changed.Add([&](const std::string&, int) { ++raised; });
    d.SetValue("Coins", 1);
    DumpDictionary<std::string, int> copy = d;
    copy.SetValue("Coins", 2);
    EXPECT_EQ(raised, 1);
    int v = 0;
    EXPECT_TRUE(copy.TryGetValue("Coins", v));
    EXPECT_EQ(v, 2);
}

TEST(UserTest, EverySetterMarksDirtyEvenWithTheSameValue) {
    User u;
    // Each value equals what a new User already holds, so a setter that compared before marking
    // would fail here.
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"SessionNumber", [&] { u.SetSessionNumber(0); }},
        {"LevelsPlayed", [&] { u.SetLevelsPlayed(0); }},
        {"CurrentLevel", [&] { u.SetCurrentLevel(0); }},
        {"MaxLevel", [&] { u.SetMaxLevel(0); }},
        {"HasReview", [&] { u.SetHasReview(false); }},
        {"InterstitialAdViews", [&] { u.SetInterstitialAdViews(0); }},
        {"RewardedAdViews", [&] { u.SetRewardedAdViews(0); }},
        {"LastSpinTime", [&] { u.SetLastSpinTime(0); }},
        {"GotFreeSpin", [&] { u.SetGotFreeSpin(false); }},
        {"OfferEndTime", [&] { u.SetOfferEndTime(0); }},
    };
    for (auto& [name, set] : setters) {
        // This clears the flag left by the previous setter, which would otherwise satisfy the
        // check for the next one.
        u.NotifyOnSave();
        set();
        EXPECT_TRUE(u.IsDirty()) << name;
    }

    GameSettingsSavedData s;
    s.SetSound(true);
    EXPECT_TRUE(s.IsDirty());
    TutorialData t;
    t.SetSwipingStepCompleted(false);
    EXPECT_TRUE(t.IsDirty());
}

// The record becomes dirty through the dictionaries' Changed event, so a change made through a
// reference counts without a setter on User being called.
TEST(UserTest, DictionariesMarkDirtyFromTheirFirstSet) {
    User u;
    auto& resources = u.Resources();
    auto& boosters = u.UnlockedBoosters();
    EXPECT_FALSE(u.IsDirty());  // reading does not
    resources.SetValue("Coins", 0);
    EXPECT_TRUE(u.IsDirty());
    u.NotifyOnSave();
    u.Resources().SetValue("Coins", 0);  // a second read keeps the one subscription
    EXPECT_TRUE(u.IsDirty());
    // Asking for the dictionary again must not subscribe again, or handlers would pile up with
    // each access.
    EXPECT_EQ(u.Resources().Changed.Count(), 1u);
    u.NotifyOnSave();
    // This reference was taken at the start and has been through two saves; it must still reach
    // the record.
    boosters.SetValue("Shild", true);
    EXPECT_TRUE(u.IsDirty());
}

TEST(UserTest, LevelResults) {
    struct Step {
        int index;
        bool won;
        int rank;
        std::vector<std::pair<bool, int>> levels;  // (completed, rank) after the step
        bool dirty;
    };
    // The steps share one User, so each row starts from the list the previous one left. A win
    // keeps the better rank: 2 stays when 1 arrives and gives way to 3. A loss changes no existing
    // entry, but at index 6 it still extends the list to seven, which makes the record dirty. A
    // win with rank 0 marks the level completed, and a negative index is ignored.
    const Step steps[] = {
        {4, true, 2, {{false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 2}}, true},
        {4, true, 1, {{false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 2}}, false},
        {4, true, 3, {{false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 3}}, true},
        {4, false, 5, {{false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 3}}, false},
        {1, false, 0, {{false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 3}}, false},
        {6,
         false,
         0,
         {{false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 3}, {false, 0}, {false, 0}},
         true},
        {0,
         true,
         0,
         {{true, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 3}, {false, 0}, {false, 0}},
         true},
        {-1,
         true,
         3,
         {{true, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 3}, {false, 0}, {false, 0}},
         false},
    };
    User u;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.index << " " << s.won << " " << s.rank);
        // Clearing the flag first ties the dirty check to this step alone.
        u.NotifyOnSave();
        u.OnLevelCompleted(s.index, s.won, s.rank);
        std::vector<std::pair<bool, int>> got;
        for (auto& l : u.LevelsData()) got.emplace_back(l.IsCompleted(), l.Rank());
        EXPECT_EQ(got, s.levels);
        EXPECT_EQ(u.IsDirty(), s.dirty);
    }
}

TEST(ShopDataStorageTest, ItemRecordsAreCreatedOnceAndEveryAskMarksDirty) {
    ShopDataStorage shop;
    auto a = shop.GetItemData("offer");
    EXPECT_TRUE(shop.IsDirty());
    EXPECT_EQ(a->Id(), "offer");
    shop.NotifyOnSave();
    // Fifty more records force the list to grow, so a handle into storage that moves would no
    // longer match below.
    for (int i = 0; i < 50; ++i) shop.GetItemData("item" + std::to_string(i));
    shop.NotifyOnSave();
    auto again = shop.GetItemData("offer");
    EXPECT_EQ(again, a);  // still the same record after many appends
    // The record already existed and nothing in it changed; asking for it was enough to set the
    // flag cleared above.
    EXPECT_TRUE(shop.IsDirty());
    // Ids are compared with case, so this ask makes a separate record.
    EXPECT_NE(shop.GetItemData("Offer"), a);
}

}  // namespace
