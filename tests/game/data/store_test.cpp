// The record store: caching, saving only what changed, failures, and writes that die half-way.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_test_support.h"
#include "engine/platform/atomic_file.h"
#include "game/data/data_constants.h"
#include "game/data/game_data.h"
#include "game/data/game_settings_saved_data.h"
#include "game/data/loacal_data_storage.h"
#include "game/data/shop_data_storage.h"
#include "game/data/tutorial_data.h"
#include "game/data/user.h"
#include "support/engine_fixture.h"

using namespace game::data;
using datatest::ReadText;
using datatest::RecordingStorage;
using datatest::WriteText;
namespace fs = std::filesystem;

namespace {

// A record without change tracking: written by every SaveAll.
struct Untracked {
    // The store reports this record by this name: it is the text that turns up in the storage's
    // list of writes.
    static constexpr const char* TypeName = "Untracked";
    int _value = 0;
    // Hands the visitor the field's name together with a reference to the field itself, so a
    // visitor can change the value as well as look at it.
    template <class V>
    void Fields(V& v) {
        v("_value", _value);
    }
};

// Runs the store against a storage that lists the type name of each successful write, in order,
// and that can be told to refuse or throw for chosen names.
class StoreTest : public testsupport::EngineTest {
protected:
    std::shared_ptr<RecordingStorage> storage = std::make_shared<RecordingStorage>();
    // Must stay declared after storage: members are initialised in declaration order, and this one
    // is built from the storage pointer.
    GameData data{storage};

    // The order here matters, because SaveAll walks the records in load order and the expected
    // lists below are written to match it. Call it once per test, since loading a type that is
    // already cached throws.
    void LoadFour() {
        data.Load(std::make_shared<User>());
        data.Load(std::make_shared<GameSettingsSavedData>());
        data.Load(std::make_shared<ShopDataStorage>());
        data.Load(std::make_shared<TutorialData>());
    }
    // Needs LoadFour first: Get gives null for a type that was not loaded, and the result is
    // dereferenced unchecked.
    void MarkAllDirty() {
        data.Get<User>()->SetIsDirty(true);
        data.Get<GameSettingsSavedData>()->SetIsDirty(true);
        data.Get<ShopDataStorage>()->SetIsDirty(true);
        data.Get<TutorialData>()->SetIsDirty(true);
    }
    // The flags come back in the order of LoadFour, so position 1 is GameSettingsSavedData. All
    // four records must be loaded.
    std::vector<bool> DirtyFlags() {
        return {data.Get<User>()->IsDirty(), data.Get<GameSettingsSavedData>()->IsDirty(),
                data.Get<ShopDataStorage>()->IsDirty(), data.Get<TutorialData>()->IsDirty()};
    }
};

TEST_F(StoreTest, CacheKeepsOneRecordPerType) {
    EXPECT_EQ(data.Get<User>(), nullptr);
    auto user = std::make_shared<User>();
    data.Load(user);
    EXPECT_EQ(data.Get<User>(), user);
    // Load refuses a type that is already cached, while Add further down puts the new record in
    // place of the old one.
    EXPECT_THROW(data.Load(std::make_shared<User>()), std::logic_error);
    EXPECT_EQ(data.Get<User>(), user);  // the first stays

    auto replacement = std::make_shared<User>();
    data.Add(replacement);
    EXPECT_EQ(data.Get<User>(), replacement);

    try {
        data.Save<TutorialData>();
        // Without this line a Save that throws nothing would pass the test unnoticed.
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        // The message is compared letter for letter, so this text and the store's must change
        // together.
        EXPECT_STREQ(e.what(), "The cached storage doesn't containce data with type TutorialData");
    }
}

TEST_F(StoreTest, SaveAllWritesDirtyRecordsInLoadOrderAndClearsThem) {
    LoadFour();
    // Records are clean straight after Load, so this first save has nothing to write.
    data.SaveAll();
    EXPECT_TRUE(storage->written.empty());

    // Changed in the reverse of load order: TutorialData is touched first, yet User is still
    // written first.
    data.Get<TutorialData>()->SetDeathStepCompleted(true);
    data.Get<User>()->SetCurrentLevel(3);
    data.SaveAll();
    EXPECT_EQ(storage->written, (std::vector<std::string>{"User", "TutorialData"}));
    EXPECT_EQ(DirtyFlags(), (std::vector<bool>{false, false, false, false}));

    // The list grows across saves, so it is emptied before checking that a second save writes
    // nothing.
    storage->written.clear();
    data.SaveAll();
    EXPECT_TRUE(storage->written.empty());

    // The four tracked records are clean by now, so both entries come from the record that has no
    // dirty flag to consult, one for each SaveAll.
    data.Add(std::make_shared<Untracked>());
    data.SaveAll();
    data.SaveAll();
    EXPECT_EQ(storage->written, (std::vector<std::string>{"Untracked", "Untracked"}));
}

TEST_F(StoreTest, FailedResultIsLoggedAndTheWalkGoesOn) {
    ExpectLoggedException("Saving GameSettingsSavedData failed");
    LoadFour();
    MarkAllDirty();
    // The storage reports this failure through its return value instead of an exception. The
    // refused record does not enter the list of writes.
    storage->failWithResult = {"GameSettingsSavedData"};
    data.SaveAll();
    EXPECT_EQ(storage->written, (std::vector<std::string>{"User", "ShopDataStorage", "TutorialData"}));
    // Only the refused record keeps its flag, so its change is not lost and a later save can try
    // it again.
    EXPECT_EQ(DirtyFlags(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(Log().Contains(engine::LogType::Exception, "Saving GameSettingsSavedData failed: refused"));
}

TEST_F(StoreTest, ThrowingWriteStopsTheWalkAndLeavesTheRestDirty) {
    LoadFour();
    MarkAllDirty();
    storage->failWithThrow = {"GameSettingsSavedData"};
    // Unlike a failed result, an exception from the storage leaves SaveAll and reaches the caller.
    EXPECT_THROW(data.SaveAll(), std::runtime_error);
    EXPECT_EQ(storage->written, (std::vector<std::string>{"User"}));
    // User was written and cleared before the throw. The failing record and the two behind it,
    // which the walk never reached, stay dirty.
    EXPECT_EQ(DirtyFlags(), (std::vector<bool>{false, true, true, true}));

    storage->failWithThrow.clear();
    storage->written.clear();
    // With the failure lifted, the next save picks up the three records still dirty and does not
    // write User again.
    data.SaveAll();
    EXPECT_EQ(storage->written,
              (std::vector<std::string>{"GameSettingsSavedData", "ShopDataStorage", "TutorialData"}));
}

TEST_F(StoreTest, FilesAreNamedAfterTheirRecordType) {
    // The path is the data directory, the record's type name and the .json ending.
    EXPECT_EQ(LoacalDataStorage::GetPath(RecordType::Of<User>()), dataDir.Path() + "/User.json");
    EXPECT_EQ(LoacalDataStorage::GetPath(RecordType::Of<ShopDataStorage>()),
              dataDir.Path() + "/ShopDataStorage.json");
    EXPECT_EQ(DataConstants::GetSavePath("TutorialData"), dataDir.Path() + "/TutorialData.json");
}

TEST(DataConstantsTest, NumberedNames) {
    // The part after the last underscore is the number, and it goes up by one. With no underscore,
    // _1 is added. If that part is empty, not a number, or already the largest signed 64-bit
    // value, the name is kept whole and _0 is added. When the number does go up, earlier
    // underscores are dropped, so a_b_2 becomes ab_3.
    const std::pair<const char*, const char*> cases[] = {
        {"Level", "Level_1"},     {"Level_9", "Level_10"},
        {"a_b_2", "ab_3"},        {"Level_x", "Level_x_0"},
        {"Level_", "Level__0"},   {"_3", "_4"},
        {"Level_-2", "Level_-1"}, {"Level_9223372036854775807", "Level_9223372036854775807_0"},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(DataConstants::GetDublicateName(name), expected) << name;
}

// A real write replaces the file whole and leaves no temporary behind.
TEST_F(StoreTest, AtomicWriteReplacesTheFile) {
    const std::string path = dataDir.File("User.json");
    // The old content makes this a replacement and not a first write.
    WriteText(path, "old");
    std::string error;
    ASSERT_TRUE(engine::platform::WriteFileAtomically(path, "new text", error)) << error;
    EXPECT_EQ(ReadText(path), "new text");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // The directory does not exist, so the write has to report failure by returning false and
    // filling in the error text.
    EXPECT_FALSE(engine::platform::WriteFileAtomically(dataDir.File("no-such-dir/User.json"), "x", error));
    EXPECT_FALSE(error.empty());
}

// The writer dies after half of the text reached its temporary file: the previous save is still whole,
// the record stays dirty and the next start reads the previous save.
TEST_F(StoreTest, WriteKilledHalfWayLeavesThePreviousFileWhole) {
    auto firstStorage = std::make_shared<LoacalDataStorage>();
    GameData first(firstStorage);
    first.Load(std::make_shared<User>());
    first.Get<User>()->SetCurrentLevel(2);
    first.SaveAll();
    const std::string path = dataDir.File("User.json");
    // Kept to compare with the file after the failed write.
    const std::string previous = ReadText(path);
    // Makes sure the first save really stored level 2. Otherwise the later comparison could
    // succeed on a file that never held it.
    ASSERT_NE(previous.find(R"("_currentLevel":2)"), std::string::npos);

    // This writer stands in for the real one. It puts half of the text in the .tmp file, leaves
    // the final path untouched and reports failure.
    auto dying = std::make_shared<LoacalDataStorage>(
        [](const std::string& p, const std::string& text, std::string& error) {
            WriteText(p + ".tmp", text.substr(0, text.size() / 2));
            error = "killed";
            return false;
        });
    GameData second(dying);
    second.Load(std::make_shared<User>());
    second.Get<User>()->SetCurrentLevel(3);
    // The writer's false return comes out of SaveAll as an exception, not as a logged failure that
    // lets the walk go on.
    EXPECT_THROW(second.SaveAll(), std::runtime_error);
    EXPECT_EQ(ReadText(path), previous);
    EXPECT_TRUE(second.Get<User>()->IsDirty());

    // A fresh store has nothing cached, so the level can only come from disk. The half-written
    // .tmp file is still lying there and must not be picked up.
    GameData third(std::make_shared<LoacalDataStorage>());
    third.Load(std::make_shared<User>());
    EXPECT_EQ(third.Get<User>()->CurrentLevel(), 2);
    // Reading the previous save back must not log an error either.
    EXPECT_EQ(Log().Count(engine::LogType::Error), 0);
}

}  // namespace
