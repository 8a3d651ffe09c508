// The scene's resource balances: the saved balance without boosters, pickups with their positions, the
// level's haul joining the balance, changes of the total and saving back into the user record.
#include "game/meta/resources_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/rx/message_broker.h"
#include "game/data/db.h"
#include "game/data/loacal_data_storage.h"
#include "game/foundation/changes_resgistry.h"
#include "game/level/resource_collected_event.h"
#include "game/meta/collectable_resource.h"
#include "game/meta/resources_system_extensions.h"
#include "support/engine_fixture.h"

using namespace game::meta;
using game::foundation::ChangesResgistry;
using game::foundation::ValueChange;
using Source = ResourcesStorage::ChangeSource;

namespace {

// Runs a ResourcesController over a user record written to the test's own User.json and compares
// its two storages, the saved global balance and the level's haul. StartWith has to come first,
// because it installs the database that Controller() then draws the balance from. Pickups reach
// the controller only as events on the default message broker, so each test disposes its
// controller to end the listening. The database instance is shared by the whole process, and the
// fixture drops it when a test ends.
const ResourceTemplate kGold("Gold");
const ResourceTemplate kKeys("Keys");

// Gives the database an empty level list as an already finished task, so loading the user record
// needs no level content.
class NoLevels final : public game::data::IDataContentService {
public:
    engine::tasks::Task<std::vector<std::shared_ptr<game::data::Level>>> Levels() override {
        return engine::tasks::FromResult(std::vector<std::shared_ptr<game::data::Level>>{});
    }
};

class ResourcesControllerTest : public testsupport::EngineTest {
protected:
    // Runs before the base fixture's members are destroyed, so the database goes while the engine
    // and the data folder still exist. Without it the next test would find this test's user.
    ~ResourcesControllerTest() override { game::data::Db::SetInstance(nullptr); }

    // A start of the program over a saved user record holding these resources.
    void StartWith(const std::string& resourcesJson) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the database reads it.
        std::ofstream(dataDir.File("User.json")) << R"({"_resources":)" << resourcesJson << "}";
        // Replaces the earlier instance, which lets one test start several times, as the
        // ChangeTotal table does for every row.
        game::data::Db::SetInstance(std::make_unique<game::data::Db>(
            std::make_shared<game::data::LoacalDataStorage>(), std::make_shared<NoLevels>()));
        // A failed load throws here, so a test does not go on with a half-loaded user.
        game::data::Db::Instance().Initialize().GetResult();
    }
    std::unique_ptr<ResourcesController> Controller() {
        return std::make_unique<ResourcesController>(config);
    }
    // A pickup lying at (x, y).
    engine::Ref<CollectableResource> Pickup(std::shared_ptr<CollectableResourceData> data, float x, float y) {
        auto* go = engine::GameObject::Create("pickup");
        go->GetTransform().SetPosition({x, y, 0});
        auto* c = go->AddComponent<CollectableResource>();
        c->Assign(std::move(data));
        return c;
    }
    // Goes through the broker and not through the controller, so it also shows whether the
    // controller is still subscribed.
    static void Collect(engine::Ref<CollectableResource> r) {
        engine::rx::MessageBroker::Default().Publish(game::level::ResourceCollectedEvent(r, nullptr));
    }
    // Reads the file back from disk, so a test sees what was really written and not the user
    // object in memory.
    std::string SavedUser() const {
        std::ifstream in(dataDir.File("User.json"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The order of the kinds matters: the first is the coins resource and the second the one that
    // opens chests. The reward of a chest is 10 Gold.
    std::shared_ptr<ResourcesConfig> config = std::make_shared<ResourcesConfig>(
        ResourcePack(kGold, 10), std::vector{ResourceTemplateAsset(kGold), ResourceTemplateAsset(kKeys)});
};

TEST_F(ResourcesControllerTest, TheGlobalBalanceIsTheSavedOneWithoutBoosters) {
    StartWith(R"({"_keys":["Gold","Shild","Keys","Gems"],"_values":[5,2,1,-4]})");
    auto c = Controller();
    auto content = c->GlobalStorage().Content();
    // Four records are saved and three remain: Shild is a booster and is left out, while Gems
    // stays with a count of 0.
    ASSERT_EQ(content.size(), 3u);
    EXPECT_EQ(content[0]->Resource().ID(), "Gold");
    EXPECT_EQ(c->GlobalStorage().GetValue(kGold), 5);
    EXPECT_EQ(c->GlobalStorage().GetValue(ResourceTemplate("Shild")), 0);
    EXPECT_EQ(c->GlobalStorage().GetValue(ResourceTemplate("Gems")), 0);  // a damaged negative count
    EXPECT_TRUE(
        Log().Contains(engine::LogType::Warning, "User.json: _resources: 'Gems' holds -4; counted as 0"));
    EXPECT_TRUE(c->LevelStorage().Content().empty());
    c->Dispose();
}

TEST_F(ResourcesControllerTest, PickupsGoToTheLevelWithTheirPositions) {
    StartWith(R"({"_keys":["Gold"],"_values":[5]})");
    auto c = Controller();
    std::vector<engine::Vector3> positions;
    // The position travels inside the change itself, so the listener reads it from Delta and needs
    // no reference to the pickup.
    c->LevelStorage().Changed.Add([&](const ResourcesStorage::ResourceChange& change) {
        engine::Vector3 p;
        EXPECT_TRUE(ChangesResgistry::TryExtractChangePosition(change.Delta, p));
        positions.push_back(p);
    });
    Collect(Pickup(std::make_shared<CollectableResourceData>(ResourcePack(kGold, 1)), 2.5f, 3.5f));
    // The lower-case kind joins the pack made by the first pickup: 1 + 2 = 3 in a single pack.
    Collect(Pickup(std::make_shared<CollectableResourceData>(ResourcePack(ResourceTemplate("gold"), 2)), 4.5f,
                   1.5f));
    Collect(nullptr);  // a pickup gone already
    EXPECT_EQ(c->LevelStorage().GetValue(kGold), 3);
    EXPECT_EQ(c->LevelStorage().Content().size(), 1u);
    EXPECT_EQ(positions, (std::vector<engine::Vector3>{{2.5f, 3.5f, 0}, {4.5f, 1.5f, 0}}));
    EXPECT_EQ(c->GlobalStorage().GetValue(kGold), 5);
    // The total spans both storages: 5 saved and 3 from the level.
    EXPECT_EQ(c->GetTotalCount(kGold), 8);

    c->Dispose();  // no more listening
    Collect(Pickup(std::make_shared<CollectableResourceData>(ResourcePack(kGold, 1)), 0, 0));
    EXPECT_EQ(c->LevelStorage().GetValue(kGold), 3);
}

TEST_F(ResourcesControllerTest, FlushMovesTheHaulAndSaveWritesTheBalance) {
    StartWith(R"({"_keys":["Gold","Shild"],"_values":[5,2]})");
    auto c = Controller();
    int globalEvents = 0;
    c->GlobalStorage().Changed.Add([&](const ResourcesStorage::ResourceChange&) { ++globalEvents; });
    // Flushing an empty level must stay silent, so listeners do not react to a change of nothing.
    c->FlushLevelStorageToGlobal();
    EXPECT_EQ(globalEvents, 0);

    ResourcesSystemExtensions::Add(c->LevelStorage(), ResourcePack(kGold, 3));
    ResourcesSystemExtensions::Add(c->LevelStorage(), ResourcePack(kKeys, 1));
    c->FlushLevelStorageToGlobal();
    // One event per flushed pack: Gold goes from 5 to 8, and Keys gets its first pack with 1.
    EXPECT_EQ(globalEvents, 2);
    EXPECT_EQ(c->GlobalStorage().GetValue(kGold), 8);
    EXPECT_EQ(c->GlobalStorage().GetValue(kKeys), 1);
    EXPECT_TRUE(c->LevelStorage().Content().empty());

    // Written through at once: the saved record holds the new balance before any save.
    auto user = game::data::Db::Instance().User();
    EXPECT_TRUE(user->IsDirty());
    int saved = 0;
    EXPECT_TRUE(user->Resources().TryGetValue("Keys", saved));
    EXPECT_EQ(saved, 1);
    c->Save();
    EXPECT_FALSE(user->IsDirty());  // written
    // Shild keeps its 2 in the record although the global storage leaves it out, so saving must
    // update the record and not rebuild it from the storage. Keys is new and goes to the end.
    EXPECT_NE(SavedUser().find(R"("_resources":{"_keys":["Gold","Shild","Keys"],"_values":[8,2,1]})"),
              std::string::npos)
        << SavedUser();
    c->Dispose();
}

TEST_F(ResourcesControllerTest, ChangeTotalTakesTheLevelFirstAndFailsWhole) {
    struct Case {
        const char* kind;
        float delta;
        bool fails;
        int level, global;
    };
    // Each row starts with 4 Gold in the level and 5 saved. Taking 7 empties the level and takes
    // the other 3 from the saved 5, leaving 2; taking 10 exceeds the total of 9 and leaves both as
    // they were. A gain joins the level's pack (4 + 3 = 7), but Keys has no pack there, so its 2
    // go to the global storage. The amount -9.5 counts as -9 and just fits.
    const Case cases[] = {
        {"Gold", -7.0f, false, 0, 2}, {"Gold", -3.0f, false, 1, 5}, {"Gold", -9.0f, false, 0, 0},
        {"Gold", -10.0f, true, 4, 5}, {"Gold", 3.0f, false, 7, 5},  {"Keys", 2.0f, false, 0, 2},
        {"Keys", -1.0f, true, 0, 0},  {"Gold", -9.5f, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.delta);
        StartWith(R"({"_keys":["Gold"],"_values":[5]})");
        auto controller = Controller();
        ResourcesSystemExtensions::Add(controller->LevelStorage(), ResourcePack(kGold, 4));
        ResourceTemplate kind(c.kind);
        // The text is checked too, because std::invalid_argument is also a std::logic_error and
        // the type alone would not tell the refusals apart.
        if (c.fails) {
            try {
                controller->ChangeTotal(kind, ValueChange(c.kind, c.delta), Source::BoosterPurchase);
                ADD_FAILURE() << "no error";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Not enough resources");
            }
        } else {
            controller->ChangeTotal(kind, ValueChange(c.kind, c.delta), Source::BoosterPurchase);
        }
        EXPECT_EQ(controller->LevelStorage().GetValue(kind), c.level);
        EXPECT_EQ(controller->GlobalStorage().GetValue(kind), c.global);
        controller->Dispose();
    }
}

TEST_F(ResourcesControllerTest, RefusedChangesChangeNothing) {
    StartWith(R"({"_keys":["Gold"],"_values":[5]})");
    ResourcesStorage storage;
    EXPECT_THROW(
        ResourcesSystemExtensions::Substract(storage, ResourcePack(kGold, 3), engine::Vector3{1, 1, 0}),
        std::logic_error);
    EXPECT_TRUE(storage.Content().empty());
    auto c = Controller();
    // NaN is refused before either storage is touched, and with another exception type than a lack
    // of resources.
    EXPECT_THROW(
        c->ChangeTotal(kGold, ValueChange("Gold", std::numeric_limits<float>::quiet_NaN()), Source::None),
        std::invalid_argument);
    EXPECT_EQ(c->GetTotalCount(kGold), 5);
    c->Dispose();
}

}  // namespace
