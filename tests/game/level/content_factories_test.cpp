// Content factories: addresses and variants of all kinds, records handed over, copies, errors.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/renderer.h"
#include "engine/serial/type_registry.h"
#include "game/level/all_content_factories.h"
#include "game/level/cell_behaviour.h"
#include "game/level/level_types.h"
#include "level_fixture.h"

using namespace game::level;

namespace {

// One row per variant rather than per factory class: spikes, moving blocks and patrols appear
// several times because their mode or record picks the template.
struct AddressCase {
    const char* kind;
    // A function and not a ready factory, because the table is static: each run gets a fresh
    // factory made inside the test, and no created object or changed record stays in the table.
    std::function<std::shared_ptr<BaseContentFactory<>>()> make;
    const char* address;  // with no setting
    bool rotatable;
};

// The direction alone tells the three patrol rows apart: vertical leads to the spider, horizontal
// to the monster and any to the bee. The 1 is the same in each, so it cannot be what picks the
// template.
std::shared_ptr<PatrolEnemyData> Patrol(MovementDirection d) {
    auto data = std::make_shared<PatrolEnemyData>(1);
    data->_direction = d;
    return data;
}
// Applies the mode to a new factory and returns it as the base type the table holds. For spikes, 3
// and 5 give the half block while 0, 2 and -1 give the full one, so out-of-range modes are
// accepted, and a negative odd mode does not count as the half.
template <class F>
std::shared_ptr<BaseContentFactory<>> WithMode(int mode) {
    auto f = std::make_shared<F>();
    f->ChangeMode(mode);
    return f;
}

const std::vector<AddressCase>& AddressTable() {
    // Built on the first call and kept for the whole run, so the rows do not depend on the order
    // in which other statics are set up. A new factory class needs a row here and a higher count
    // in the registry check below.
    static const std::vector<AddressCase> cases = {
        {"player", [] { return std::make_shared<PlayerContentFactory>(); }, "LevelObjects/Main/Player.tpl",
         true},
        {"finish", [] { return std::make_shared<FinishContentFactory>(); }, "LevelObjects/Main/Finish.tpl",
         false},
        {"wall", [] { return std::make_shared<WallsContentFactory>(); }, "LevelObjects/Walls/Wall.tpl",
         false},
        {"secret wall", [] { return std::make_shared<SecretWallFactory>(); },
         "LevelObjects/Walls/SecterWall.tpl", false},
        {"spikes", [] { return WithMode<SpikesContentFactory>(0); }, "LevelObjects/Traps/Spikes.tpl", false},
        {"spikes mode 2", [] { return WithMode<SpikesContentFactory>(2); }, "LevelObjects/Traps/Spikes.tpl",
         false},
        {"spikes mode -1", [] { return WithMode<SpikesContentFactory>(-1); }, "LevelObjects/Traps/Spikes.tpl",
         false},
        {"half spikes", [] { return WithMode<SpikesContentFactory>(3); },
         "LevelObjects/Traps/HalfSpikesBlock.tpl", true},
        {"dynamic spikes", [] { return std::make_shared<DynamicSpikesFactory>(); },
         "LevelObjects/Traps/DynamicSpikes.tpl", false},
        {"shooter wall", [] { return std::make_shared<ShooterWallContentFactory>(); },
         "LevelObjects/Traps/StationaryShooter.tpl", true},
        {"moving block", [] { return WithMode<MovingBlockFactory>(0); },
         "LevelObjects/Specials/MovingBlock.tpl", false},
        {"half moving block", [] { return WithMode<MovingBlockFactory>(1); },
         "LevelObjects/Specials/HalfMovingBlock.tpl", true},
        {"moving block mode -3", [] { return WithMode<MovingBlockFactory>(-3); },
         "LevelObjects/Specials/MovingBlock.tpl", false},
        {"portal", [] { return std::make_shared<PortalContentFactory>(); },
         "LevelObjects/Specials/Portal.tpl", false},
        {"ricochet", [] { return std::make_shared<RicochetContentFactory>(); },
         "LevelObjects/Specials/Ricochet.tpl", true},
        {"default enemy", [] { return std::make_shared<DefaultEnemyContentFactory>(); },
         "LevelObjects/Enemies/DefaultEnemy.tpl", true},
        {"patrol vertical",
         [] { return std::make_shared<PatrolContentFactory>(Patrol(MovementDirection::Vertical)); },
         "LevelObjects/Enemies/PatrolEnemySpider.tpl", false},
        {"patrol horizontal",
         [] { return std::make_shared<PatrolContentFactory>(Patrol(MovementDirection::Horizontal)); },
         "LevelObjects/Enemies/PatrolEnemyMonster.tpl", false},
        {"patrol any", [] { return std::make_shared<PatrolContentFactory>(Patrol(MovementDirection::Any)); },
         "LevelObjects/Enemies/PatrolEnemyBee.tpl", false},
        {"chasing enemy", [] { return std::make_shared<ChasingEnemyContentFactory>(); },
         "LevelObjects/Enemies/ChasingEnemyBee.tpl", false},
        {"shooter enemy", [] { return std::make_shared<ShooterContentFactory>(); },
         "LevelObjects/Enemies/ShooterEnemy.tpl", false},
        {"coin", [] { return std::make_shared<CoinsFactory>(); }, "LevelObjects/Collectables/Coin.tpl",
         false},
        {"key", [] { return std::make_shared<KeysFactory>(); }, "LevelObjects/Collectables/Key.tpl", false},
        {"chest", [] { return std::make_shared<ChestFactory>(); }, "LevelObjects/Collectables/Chest.tpl",
         false},
        {"star", [] { return std::make_shared<StarLevelCollectablesFactory>(); },
         "LevelObjects/Collectables/StarCollectable.tpl", false},
        {"berry", [] { return std::make_shared<BerryLevelCollectablesFactory>(); },
         "LevelObjects/Collectables/BerryCollectable.tpl", false},
        {"green sphere", [] { return std::make_shared<GreenSphereFactory>(); },
         "LevelObjects/Collectables/SphereCollectable.tpl", false},
    };
    return cases;
}

class ContentFactoriesTest : public leveltest::LevelTest {};

TEST_F(ContentFactoriesTest, AddressesRotationAndCreationOfEveryKind) {
    auto* level = MakeLevel();
    int column = 0;
    for (const AddressCase& c : AddressTable()) {
        SCOPED_TRACE(c.kind);
        auto factory = c.make();
        // A null setting means no theme, so this is the plain address of the kind.
        EXPECT_EQ(factory->AddressFor(nullptr), c.address);
        EXPECT_EQ(factory->IsRotate(), c.rotatable);
        // The name comes from the type registry, so an empty one would mean that the factory class
        // was never registered.
        EXPECT_FALSE(LevelTypes::NameOf(*factory).empty());
        // Every address has a template that brings its own look, and creating gives an object whose
        // record is the factory's own.
        auto* cell = Cell(*level, column++, 0);
        // The column moves on with each row, so every factory has a cell to itself and no kind
        // meets the content of another. The record is remembered before Create to compare it
        // afterwards.
        auto before = factory->Data();
        cell->Add(factory);
        Await(factory->Create(nullptr, cell->GetTransform()));
        ASSERT_NE(factory->CurrentObject(), nullptr);
        EXPECT_NE(
            factory->CurrentObject()->GetGameObject().GetComponentInChildren<engine::render::Renderer>(true),
            nullptr);
        // These compare pointers, not contents: creation must neither swap the factory's record
        // nor give the object a copy, so both see the same later changes.
        EXPECT_EQ(factory->Data(), before);
        EXPECT_EQ(factory->CurrentObject()->ContentData(), before);
    }
    // The table has 27 rows, but spikes take three extra ones, moving blocks two and patrols two,
    // which leaves 20 distinct factory classes.
    EXPECT_EQ(engine::serial::TypeRegistry<BaseContentFactory<>>::Names().size(), 20u);
}

TEST_F(ContentFactoriesTest, WallsTakeTheThemeOfTheSettingAndSecretWallsNever) {
    // Only the second argument shows up in the address: Forest is put after Wall. The secret wall
    // ignores the setting and keeps its one template.
    game::data::Setting forest("Near", "Forest");
    EXPECT_EQ(WallsContentFactory().AddressFor(&forest), "LevelObjects/Walls/WallForest.tpl");
    EXPECT_EQ(SecretWallFactory().AddressFor(&forest), "LevelObjects/Walls/SecterWall.tpl");
    EXPECT_EQ(SpikesContentFactory().ModeInfo(), "Spikes");
    auto half = WithMode<SpikesContentFactory>(5);
    EXPECT_EQ(half->ModeInfo(), "HalfSpikesBlock");
}

TEST_F(ContentFactoriesTest, CreatePlacesRotatesAndReplacesTheObject) {
    auto* level = MakeLevel();
    auto wall = std::make_shared<WallsContentFactory>();
    wall->SetRotation(90);
    Put(*level, 3, 4, wall);
    // A Ref rather than a plain pointer, because the test asks about this object again after it
    // has been destroyed.
    engine::Ref<BaseContentBehaviour<>> first(wall->CurrentObject());
    EXPECT_EQ(first->GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_NEAR(first->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    // Cell (3, 4) has its centre at (3.5, 4.5). The content sits at zero inside the cell, so its
    // world position is the cell's own.
    EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(3.5f, 4.5f, 0));

    // The second Create asks for the old object's destruction straight away, before its own result
    // is awaited. The old object goes only when a frame runs, which is why IsAlive is checked
    // after Frames(1).
    auto again = wall->Create(nullptr, Cell(*level, 3, 4)->GetTransform());
    EXPECT_TRUE(first->GetGameObject().IsDestroyRequested());
    Await(again);
    ASSERT_NE(wall->CurrentObject(), nullptr);
    EXPECT_NE(wall->CurrentObject(), first.Get());
    Frames(1);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(wall->IsBlock());
}

TEST_F(ContentFactoriesTest, RecordsAreRequiredAndTyped) {
    EXPECT_THROW(WallsContentFactory(nullptr), std::invalid_argument);
    try {
        WallsContentFactory(std::shared_ptr<WallContentData>());
    } catch (const std::invalid_argument& e) {
        // That a null record throws is checked above; here the message itself has to be exactly
        // this word.
        EXPECT_STREQ(e.what(), "data");
    }
    WallsContentFactory wall;
    EXPECT_THROW(wall.SetData(std::make_shared<PlayerContentData>(3)), InvalidCastError);
    // Unlike the constructor, SetData accepts null, so code that reads Data() may meet a null
    // record after this call. A record of another kind is still refused.
    wall.SetData(nullptr);
    EXPECT_EQ(wall.Data(), nullptr);
}

TEST_F(ContentFactoriesTest, TemplateWithoutContentComponentFailsNamingTheAddress) {
    // Puts a template without any content component at the wall's address, so the address is found
    // and creation fails only on the missing component.
    Template<>("LevelObjects/Walls/Wall.tpl");
    auto* level = MakeLevel();
    auto wall = std::make_shared<WallsContentFactory>();
    try {
        Await(wall->Create(nullptr, Cell(*level, 0, 0)->GetTransform()));
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("LevelObjects/Walls/Wall.tpl"), std::string::npos) << e.what();
    }
    // A failed creation leaves no half-made object behind as the current one.
    EXPECT_EQ(wall->CurrentObject(), nullptr);
    // A template holding another kind's component fails the same way.
    Template<FinishContent>("LevelObjects/Walls/Wall.tpl");
    EXPECT_THROW(Await(wall->Create(nullptr, Cell(*level, 0, 0)->GetTransform())), TemplateError);
    // No template at all for a theme nobody made.
    game::data::Setting stone("", "Stone");
    try {
        // The error must name WallStone.tpl: an unknown theme does not fall back to the plain
        // wall, even though a template stands at that address.
        Await(wall->Create(&stone, Cell(*level, 0, 0)->GetTransform()));
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("LevelObjects/Walls/WallStone.tpl"), std::string::npos)
            << e.what();
    }
}

TEST_F(ContentFactoriesTest, CopiesKeepRecordRotationAndVariant) {
    auto* level = MakeLevel();
    auto enemy = std::make_shared<DefaultEnemyContentFactory>(std::make_shared<DefaultEnemyData>(7));
    enemy->SetRotation(180);
    // The original gets its object first, so the null CurrentObject of the copy shows that a copy
    // takes over record, rotation and variant but not the created object.
    Put(*level, 1, 1, enemy);
    auto copy = std::dynamic_pointer_cast<DefaultEnemyContentFactory>(enemy->Copy());
    ASSERT_TRUE(copy);
    // The copy has a record of its own with equal contents, so changing one enemy leaves the other
    // alone.
    EXPECT_NE(copy->Data(), enemy->Data());
    EXPECT_TRUE(copy->Data()->Equals(enemy->Data().get()));
    EXPECT_EQ(copy->Rotation(), 180);
    EXPECT_EQ(copy->CurrentObject(), nullptr);

    auto half = std::make_shared<SpikesContentFactory>();
    half->ChangeMode(3);
    Put(*level, 2, 1, half);
    auto halfCopy = std::dynamic_pointer_cast<SpikesContentFactory>(half->Copy());
    // The mode is kept reduced to a variant: ChangeMode(3) on a new factory reads back as 1, and
    // the copy has the same 1.
    EXPECT_EQ(halfCopy->Mode(), 1);
    // Spikes hold the shared empty record, whose Copy returns itself, so here the copy does have
    // the same pointer as the original.
    EXPECT_EQ(halfCopy->Data(), EmptyContentData::Instance());
    EXPECT_EQ(std::dynamic_pointer_cast<SpikesContentFactory>(SpikesContentFactory().Copy())->Mode(), 0);

    auto portal = std::make_shared<PortalContentFactory>(std::make_shared<PortalData>("a", "b"));
    Put(*level, 3, 1, portal);
    EXPECT_FALSE(portal->ID().empty());  // given from the instance id
    auto portalCopy = std::dynamic_pointer_cast<PortalContentFactory>(portal->Copy());
    // The copy keeps the given id instead of getting a new one, so both portals answer to the same
    // id until one is changed.
    EXPECT_EQ(portalCopy->ID(), portal->ID());
}

TEST_F(ContentFactoriesTest, PortalIdFromTheAssetIsKeptAndHandedToTheObject) {
    auto* level = MakeLevel();
    auto portal = std::make_shared<PortalContentFactory>(std::make_shared<PortalData>("7", "8"));
    // Set before the object is created, so creation finds an id and does not replace it with one
    // of its own.
    portal->SetID("7");
    Put(*level, 0, 0, portal);
    EXPECT_EQ(portal->ID(), "7");
    EXPECT_EQ(portal->Item()->ID(), "7");
}

TEST_F(ContentFactoriesTest, ContentRecordsCopyAndCompare) {
    EXPECT_EQ(EmptyContentData::Instance()->Copy(), EmptyContentData::Instance());
    PlayerContentData a(3), b(3), c(4);
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(nullptr));
    // A player record equals neither null nor a record of an unrelated kind; both give false
    // instead of failing.
    EXPECT_FALSE(a.Equals(EmptyContentData::Instance().get()));
    // Enemy records of different kinds compare by damage; patrol records by their movement.
    DefaultEnemyData d(2);
    ChasingEnemyData e(2);
    // Equal does not mean same class here: both enemies have damage 2. The patrols below have 1
    // and 9 and are still equal, since their movement is the same.
    EXPECT_TRUE(d.Equals(&e));
    PatrolEnemyData p(1), q(9);
    EXPECT_TRUE(p.Equals(&q));

    auto* level = MakeLevel();
    auto hero =
        Put(*level, 0, 0, std::make_shared<PlayerContentFactory>(std::make_shared<PlayerContentData>(5)));
    auto wall = Put(*level, 1, 0, std::make_shared<WallsContentFactory>());
    std::shared_ptr<PlayerContentData> out;
    // Asking a wall for a player's record returns false and leaves the output null, so the result
    // has to be checked before the record is used.
    EXPECT_FALSE(wall->CurrentObject()->TryGetData(out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(hero->CurrentObject()->TryGetData(out));
    EXPECT_EQ(out->StartScores, 5);
}

}  // namespace
