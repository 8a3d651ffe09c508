// Building a level from an asset end to end, and the build's faults: restarts with portals, the hero of the
// level's own grid, failing content.
#include "game/level/level_build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/all_content_factories.h"
#include "game/level/level_text_map.h"
#include "game/level/portals/portals_registry.h"
#include "game/level/spikes/half_spikes_obstacle.h"
#include "game/level/walls/mesh_generator.h"
#include "level_fixture.h"

using namespace game::level;

namespace {

// What each stand-in saw, in order: "assign <cell>" when its factory hands it the record, "init <cell>".
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
std::string CellName(const engine::Component& c) {
    auto* parent = c.GetTransform().Parent();
    // The name is useful only if the object already hangs under its cell when the factory assigns
    // the record; an object without a parent would show up in the journal as "?".
    return parent ? parent->GetGameObject().Name() : "?";
}

// Derives from the real content class, so the build finds the component it looks for and the level
// behaves as usual, while the two overridden calls leave their trace. T has to offer DataType, a
// virtual OnAssign and a virtual Init with these signatures.
template <class T>
class Recording : public T {
protected:
    // The call is only journalled and is not passed on to T, unlike Init below.
    void OnAssign(const std::shared_ptr<typename T::DataType>&) override {
        Journal().push_back("assign " + CellName(*this) + " " + this->GetGameObject().Name());
    }

public:
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override {
        Journal().push_back("init " + cell.GetGameObject().Name() + " " + this->GetGameObject().Name());
        // The entry is written before T's work starts, so the journal holds the order in which
        // Init was called, not the order in which the tasks ended. Returning T's own task keeps
        // the build waiting for the real work.
        return T::Init(level, grid, cell);
    }
};

class LevelBuildTest : public leveltest::LevelTest {
protected:
    // GoogleTest makes a new fixture object for each test, so clearing here gives every test an
    // empty journal.
    LevelBuildTest() { Journal().clear(); }

    template <class T>
    void Record(const std::string& categoryAndName) {
        // "Walls/Wall" gives the object name "Wall" and the address "LevelObjects/Walls/Wall.tpl".
        // Without a slash, npos + 1 wraps to 0 and the whole text is the name.
        const std::string name = categoryAndName.substr(categoryAndName.find('/') + 1);
        Catalogue().ReplaceTemplate("LevelObjects/" + categoryAndName + ".tpl",
                                    [name](engine::Transform* parent) {
                                        engine::GameObject* go = engine::GameObject::Create(name, parent);
                                        go->AddComponent<Recording<T>>();
                                        return go;
                                    });
    }
    LevelBehaviour* Build(const LevelDataAsset& asset, const std::string& name,
                          std::optional<game::data::Setting> setting = {}) {
        // An error in the build comes out of Await, so tests can catch it around this call.
        return Await(LevelBuild::Build(asset, name, nullptr, std::move(setting))).Get();
    }
    // A kind left out here would leave no entries and break the comparison of journals. Some
    // classes stand at several addresses, such as PatrolEnemy at two, and only the object name
    // tells their entries apart.
    void RecordEveryKind() {
        Record<game::play::PlayerBehaviour>("Main/Player");
        Record<FinishContent>("Main/Finish");
        Record<WallContent>("Walls/Wall");
        Record<SecretWall>("Walls/SecterWall");
        Record<SpikesObstacle>("Traps/Spikes");
        Record<HalfSpikesObstacle>("Traps/HalfSpikesBlock");
        Record<DynamicSpikes>("Traps/DynamicSpikes");
        Record<ShooterWallObstacle>("Traps/StationaryShooter");
        Record<MovingBlock>("Specials/MovingBlock");
        Record<PortalContent>("Specials/Portal");
        Record<RicochetObstacle>("Specials/Ricochet");
        Record<DefaultEnemy>("Enemies/DefaultEnemy");
        Record<PatrolEnemy>("Enemies/PatrolEnemyBee");
        Record<PatrolEnemy>("Enemies/PatrolEnemyMonster");
        Record<ChasingEnemy>("Enemies/ChasingEnemyBee");
        Record<ShooterEnemy>("Enemies/ShooterEnemy");
        Record<game::meta::CollectableResource>("Collectables/Coin");
        Record<game::meta::CollectableResource>("Collectables/Key");
        Record<game::meta::CollectableResource>("Collectables/Chest");
        Record<LevelCollectableObject>("Collectables/StarCollectable");
        Record<LevelCollectableObject>("Collectables/BerryCollectable");
        Record<LevelCollectableObject>("Collectables/SphereCollectable");
    }
    static LevelDataAsset Map(const std::string& text) { return LevelTextMap::Parse(text, "test map"); }
};

// Every kind once, in two rows, and a second content in one cell.
const char* kEveryKind = R"(map
=S^v~TMRE
P#F$kc*bo
end
also 0 0 *
)";

TEST_F(LevelBuildTest, EveryFactoryIsCreatedThenInitialisedInGridOrder) {
    RecordEveryKind();
    // The portals and their pair sit in their own row.
    std::string text = std::string(kEveryKind);
    // Rows count upwards from the last one before "end", so a row put in at the top becomes row 2
    // and the cells of the two other rows keep their coordinates.
    text.replace(text.find("map\n"), 4, "map\n12W.XC...\n");
    text += "pair 1 2\n";
    LevelDataAsset asset = Map(text);
    // Nine records each in rows 0 and 1 and five in the portals' row make 23. The "also" line adds
    // a content to the record of cell (0, 0), not a record of its own.
    ASSERT_EQ(asset.Data().size(), 23u);

    // Back through the JSON encoding, as a shipped level would come.
    LevelDataAsset loaded = LevelDataAsset::FromJson(asset.ToJson(), "built.asset");
    LevelBehaviour* level = Build(loaded, "Level_Test.asset", game::data::Setting("cam", "Forest"));
    ASSERT_NE(level, nullptr);

    std::vector<std::string> expected;
    // The phase is the outer loop: every content of the level is assigned before the first one is
    // initialised, so an Init can count on the objects of later cells being there.
    for (const char* phase : {"assign", "init"})
        for (const auto& pair : loaded.Data()) {
            const int x = static_cast<int>(pair.Position().x), y = static_cast<int>(pair.Position().y);
            for (const auto& f : pair.Content()) {
                std::string name = f->AddressFor(nullptr);
                // Keeps what follows the last slash and drops the four characters of ".tpl", which
                // gives the name Record used for the object.
                name = name.substr(name.rfind('/') + 1);
                name.resize(name.size() - 4);
                expected.push_back(std::string(phase) + " Cell[" + std::to_string(y) + "][" +
                                   std::to_string(x) + "] " + name);
            }
        }
    // The 23 records hold 24 contents, so each phase must give 24 entries, 48 in all; a missing,
    // repeated or swapped call fails here.
    EXPECT_EQ(Journal(), expected);

    GridBehaviour& grid = *level->Grid();
    EXPECT_EQ(grid.Start(), grid.CellAt({0, 0}));
    EXPECT_EQ(grid.Finish(), grid.CellAt({2, 0}));
    ASSERT_NE(level->Player(), nullptr);
    EXPECT_EQ(level->Player()->GetTransform().Parent(), &grid.CellAt({0, 0})->GetTransform());
    // Walls are created without the level's setting; the setting is stored for the content.
    ASSERT_NE(level->CurrentSetting(), nullptr);
    EXPECT_EQ(level->CurrentSetting()->Walls(), "Forest");
    EXPECT_TRUE(grid.SecretMeshGenerator()->GetGameObject().ActiveSelf());

    // Blocking kinds block, the rest pass.
    for (auto [col, row, blocks] : std::vector<std::tuple<int, int, bool>>{{0, 1, true},
                                                                           {1, 1, false},
                                                                           {2, 1, true},
                                                                           {3, 1, false},
                                                                           {4, 1, true},
                                                                           {5, 1, true},
                                                                           {6, 1, true},
                                                                           {7, 1, true},
                                                                           {8, 1, false},
                                                                           {1, 0, true},
                                                                           {2, 0, false},
                                                                           {6, 0, false}}) {
        SCOPED_TRACE(testing::Message() << col << "," << row);
        EXPECT_EQ(grid.CellAt({col, row})->IsBlocked(), blocks);
    }

    // The portals found each other.
    auto portals = grid.GetObjectsOfType<PortalContent>();
    ASSERT_EQ(portals.size(), 2u);
    EXPECT_EQ(portals[0]->Data()->GetOther(*portals[0]), portals[1]);
    EXPECT_EQ(portals[0]->Data()->GetType(*portals[0]), PortalData::PortalType::Enter);
}

TEST_F(LevelBuildTest, RestartingALevelWithPortalsPairsTheNewPortals) {
    LevelDataAsset asset = Map("map\nP1.2F\nend\npair 1 2\n");
    LevelBehaviour* first = Build(asset, "first");
    // The old level has to be really gone before the rebuild, hence the frame after Destroy. The
    // asset stays alive, and its factories and pair data go into the second build as the first one
    // left them.
    engine::Object::Destroy(&first->GetGameObject());
    Frames(1);
    // Same asset, same factories and records, built again after the old level is gone.
    LevelBehaviour* second = Build(asset, "second");
    auto portals = second->Grid()->GetObjectsOfType<PortalContent>();
    ASSERT_EQ(portals.size(), 2u);
    // Checked in both directions, since one portal could find its new partner while the other
    // still pointed to one of the destroyed level.
    EXPECT_EQ(portals[0]->Data()->GetOther(*portals[0]), portals[1]);
    EXPECT_EQ(portals[1]->Data()->GetOther(*portals[1]), portals[0]);
    // Two and not four: the first level's portals are no longer registered.
    EXPECT_EQ(PortalsRegistry::Count(), 2u);
    EXPECT_FALSE(Log().Contains(engine::LogType::Error, "[PORTALS DATA]"));
}

TEST_F(LevelBuildTest, TheHeroIsTheOneOfThisLevelsGrid) {
    // A previous level still in the scene (its destruction not yet done) has a hero of its own.
    Build(Map("map\nP.F\nend\n"), "old");
    // The old level is left standing on purpose. Its hero is in column 0 and the new one in column
    // 2, so taking the wrong hero shows in the parent cell.
    LevelBehaviour* fresh = Build(Map("map\n..P.F\nend\n"), "new");
    ASSERT_NE(fresh->Player(), nullptr);
    EXPECT_EQ(fresh->Player()->GetTransform().Parent(), &fresh->Grid()->CellAt({2, 0})->GetTransform());
}

TEST_F(LevelBuildTest, FailingContentIsLoggedByItsCellAndFailsTheBuild) {
    struct Failing : WallContent {
        engine::tasks::Task<void> Init(LevelBehaviour&, GridBehaviour&, CellBehaviour&) override {
            // Init is not a coroutine here, so the exception leaves the call itself instead of
            // being stored in a task; the build has to cope with that too. The log puts the cell's
            // name in front of the message, and the wall in column 1 of row 0 gives "Cell[0][1]:
            // wall broke".
            throw std::runtime_error(": wall broke");
        }
    };
    Template<Failing>("LevelObjects/Walls/Wall.tpl");
    EXPECT_THROW(Build(Map("map\nP#F\nend\n"), "broken"), std::runtime_error);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "Cell[0][1]: wall broke"));

    // An empty object has no finish component for the factory to find. The map below has no wall,
    // because the failing wall template is still in place.
    Template<>("LevelObjects/Main/Finish.tpl");
    try {
        Build(Map("map\nP.F\nend\n"), "no component");
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("LevelObjects/Main/Finish.tpl"), std::string::npos);
    }
}

TEST_F(LevelBuildTest, RecordsOffTheGridOrderAreNotUsed) {
    LevelDataAsset ordered = Map("map\nP.F$\nend\n");
    std::vector<LevelDataAsset::DataPair> swapped(ordered.Data().begin(), ordered.Data().end());
    // The records go from columns 0, 2, 3 to 0, 3, 2. Once the coin has matched column 3, no later
    // cell can match the finish in column 2.
    std::swap(swapped[1], swapped[2]);  // the coin before the finish
    LevelBehaviour* level = Build(LevelDataAsset(swapped), "swapped");
    EXPECT_NE(level->Grid()->CellAt({3, 0})->Get<CoinsFactory>(), nullptr);
    EXPECT_EQ(level->Grid()->Finish(), nullptr);  // skipped: it matches no cell after the coin's
}

TEST_F(LevelBuildTest, FillDataWritesTheGridBackAsTheSameAsset) {
    LevelDataAsset asset = Map("map\nP#*\n21F\nend\nat 2 1 _data._value=4\npair 1 2\n");
    LevelBehaviour* level = Build(asset, "fill");
    LevelDataAsset written;
    written.FillData(*level->Grid());
    // Equal JSON means the same records in the same order with the same fields, the changed value
    // of 4 and the portal pair included. It also means that empty cells write no record and that
    // initialising the contents leaves their data as it was.
    EXPECT_EQ(written.ToJson(), asset.ToJson());
}

}  // namespace
