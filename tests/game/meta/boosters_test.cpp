// The five boosters on the shipped levels with the real hero: the states a use meets (locked, available,
// bought, running, blocked, none left), the unlock rules, and each effect in play.
#include <gtest/gtest.h>

#include "game/level/coins_factory.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/enemies/enemies.h"
#include "game/level/green_sphere_factory.h"
#include "game/level/grid_behaviour.h"
#include "game/level/shooting/shooter_wall_obstacle.h"
#include "game/level/spikes/spikes_obstacle.h"
#include "game/level/walls/mesh_generator.h"
#include "game/level/walls/secret_wall.h"
#include "game/meta/boosters/boosters_extensions.h"
#include "game/meta/boosters/shild_view.h"
#include "game/meta/collectable_resource.h"
#include "game/play/player_scores.h"
#include "game/play/player_view.h"
#include "meta_play_fixture.h"

namespace {

using game::meta::BoosterUseResult;
using game::play::PlayerBehaviour;
using Reason = PlayerBehaviour::InvincibilityReason;

const engine::Vector2 kUp{0, 1};
const engine::Vector2 kDown{0, -1};

// Starts from a save holding 1000 gold, then a scene, then the boosters. A test that needs another
// balance repeats the same three calls in the same order with its own save, as the buying test
// below does.
class Boosters : public metatest::MetaPlayTest {
protected:
    void SetUp() override {
        StartWith(R"({"_keys":["Gold"],"_values":[1000]})");
        BuildScene();
        MakeBoosters();
    }
    // Seconds of 60 Hz frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

// Takes each booster through its states on one shared save. The rows use different ids, so a copy
// left over from one row doesn't disturb the next, but the gold spent carries on from row to row.
TEST_F(Boosters, EachMeetsLockedAvailableBoughtRunningAndNoneLeft) {
    struct Case {
        const char* id;
        int level;               // a shipped level with content the booster works on
        bool lockedAtFirst;      // none owned, below its unlock level
        BoosterUseResult again;  // a second use right after the first
    };
    const Case cases[] = {
        {"Shild", 7, false, BoosterUseResult::BlockedByOther},    // running
        {"Power", 8, false, BoosterUseResult::Absent},            // done at once; none left
        {"Secret", 10, false, BoosterUseResult::BlockedByOther},  // flying
        {"Freeze", 8, true, BoosterUseResult::BlockedByOther},    // running
        {"Coins", 9, true, BoosterUseResult::BlockedByOther},     // no sphere left to turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Play(c.level), nullptr);
        auto booster = Booster(c.id);
        // Read afresh for each row, because the two purchases of every earlier row have already
        // lowered the saved balance.
        const int gold = Resources()->GlobalStorage().GetValue(game::meta::ResourceTemplate("Gold"));
        const int price = Configs().boosterPrices->GetPrice(c.id)->Count();

        EXPECT_EQ(booster->IsLocked().Value(), c.lockedAtFirst);
        EXPECT_EQ(booster->IsAvailable().Value(), !c.lockedAtFirst);
        // None are owned in any row, yet a locked booster answers BlockedByOther and an unlocked
        // one Absent. Being blocked is therefore reported ahead of an empty count. The second use
        // below relies on the same order: a running shield with none left is BlockedByOther, not
        // Absent.
        EXPECT_EQ(boosters->UseBooster(c.id),
                  c.lockedAtFirst ? BoosterUseResult::BlockedByOther : BoosterUseResult::Absent);

        // None left: the shop sells one for gold of the saved balance, which unlocks it.
        ASSERT_TRUE(shop->TryBuy(*booster));
        EXPECT_EQ(boosters->GetCount(c.id), 1);
        EXPECT_EQ(Saved("Gold"), gold - price);
        EXPECT_EQ(Saved(c.id), 1);
        EXPECT_FALSE(booster->IsLocked().Value());
        EXPECT_TRUE(booster->IsAvailable().Value());

        EXPECT_EQ(boosters->UseBooster(c.id), BoosterUseResult::Used);
        EXPECT_EQ(boosters->GetCount(c.id), 0);
        EXPECT_EQ(Saved(c.id), 0);  // at once, before any save

        // A second use meets the first still running (or nothing left to do), or none left.
        EXPECT_EQ(boosters->UseBooster(c.id), c.again);
        // Bought again: a blocked use spends nothing.
        ASSERT_TRUE(shop->TryBuy(*booster));
        // The two branches leave different counts behind. A blocked booster keeps the copy just
        // bought, in the count and in the save, while Power has nothing running and so spends it.
        if (c.again == BoosterUseResult::BlockedByOther) {
            EXPECT_EQ(boosters->UseBooster(c.id), BoosterUseResult::BlockedByOther);
            EXPECT_EQ(boosters->GetCount(c.id), 1);
            EXPECT_EQ(Saved(c.id), 1);
        } else {
            EXPECT_EQ(boosters->UseBooster(c.id), BoosterUseResult::Used);
        }
        // The shield, the flight and the freeze still run at this point, so they are ended before
        // the next row loads its level.
        boosters->Dispose();  // the level ends
        Frames(2);
    }
}

TEST_F(Boosters, BuyingNeedsTheWholePriceInTheSavedBalance) {
    StartWith(R"({"_keys":["Gold"],"_values":[24]})");  // the shield costs 25
    BuildScene();
    MakeBoosters();
    ASSERT_NE(Play(7), nullptr);
    // Gold picked up in the level does not pay.
    Resources()->LevelStorage().Change(game::meta::ResourceTemplate("Gold"),
                                       game::foundation::ValueChange("Gold", 50));
    // The saved 24 and the level's 50 would together cover the price of 25, so a refusal shows
    // that only the saved balance counts. The refusal also leaves the count and the balance as
    // they were.
    EXPECT_FALSE(shop->TryBuy(*shild));
    EXPECT_EQ(boosters->GetCount("Shild"), 0);
    EXPECT_EQ(Saved("Gold"), 24);
    // The balance now equals the price exactly, which is enough and leaves 0.
    User()->Resources().SetValue("Gold", 25);  // the shop's wallet, say
    EXPECT_TRUE(shop->TryBuy(*shild));
    EXPECT_EQ(Saved("Gold"), 0);
    EXPECT_EQ(boosters->GetCount("Shild"), 1);
}

// The rows run in ascending level order and build on each other: a booster offered in one row
// counts as shown in the later ones. Level 5 has nothing new only because Power was granted at
// level 4. The fifth booster, Coins, is still locked at level 12, hence 4 there.
TEST_F(Boosters, UnlockLevelsAndTheBoosterNewToThePlayer) {
    struct Case {
        int level;
        const char* fresh;  // unlocked by this level and not shown yet; null for none
        int unlocked;       // of the five, with none owned
    };
    const Case cases[] = {{1, nullptr, 0}, {2, "Shild", 1},  {4, "Power", 2},
                          {5, nullptr, 2}, {7, "Secret", 3}, {12, "Freeze", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(Play(c.level), nullptr);
        auto fresh = boosters->HasNewBooster();
        EXPECT_EQ(fresh ? fresh->ID() : std::string("none"), c.fresh ? c.fresh : "none");
        int unlocked = 0;
        // Counts the boosters that are not locked. None are owned here, so the level alone
        // decides.
        for (const auto& b : boosters->Content()) unlocked += b.Booster->IsLocked().Value() ? 0 : 1;
        EXPECT_EQ(unlocked, c.unlocked);
        if (fresh) {
            int counted = 0;
            // The handler holds a reference to the counter of this block, so it has to be removed
            // before the block ends. It is also gone before RemoveBooster below, whose change
            // would not match the values expected here.
            auto id = boosters->BoosterCountChanged.Add(
                [&](const game::meta::BoostersController::BoosterCountChangeData& d) {
                    EXPECT_EQ(d.CurrentCount, 1);
                    EXPECT_EQ(d.Delta.Value(), 1.0f);
                    ++counted;
                });
            // The free copy raises the count event once, with a count of 1 and a change of +1, and
            // from then on the booster is no longer reported as new.
            shop->AddFreeForUnlock(*fresh);
            boosters->BoosterCountChanged.Remove(id);
            EXPECT_EQ(counted, 1);
            EXPECT_EQ(boosters->HasNewBooster(), nullptr);
            // Taking the copy back restores the condition of the table, none owned. The booster
            // still isn't offered again in the next row, so having been shown is remembered apart
            // from the count.
            boosters->RemoveBooster(fresh->ID(), 1);
        }
    }
    // Owning one unlocks it below its level.
    boosters->AddBooster("Freeze", 1);
    // Freeze is still locked at level 8 in the first test, so at level 3 only the owned copy can
    // unlock it.
    ASSERT_NE(Play(3), nullptr);
    EXPECT_FALSE(freeze->IsLocked().Value());
    // Adding nothing and removing more than is owned both throw instead of being clamped, and the
    // count stays at 1. An unknown id throws as well: the shield's id is spelled "Shild", so
    // "Shield" matches no booster.
    EXPECT_THROW(boosters->AddBooster("Freeze", 0), std::out_of_range);
    EXPECT_THROW(boosters->RemoveBooster("Freeze", 2), std::logic_error);
    EXPECT_EQ(boosters->GetCount("Freeze"), 1);
    EXPECT_THROW(boosters->UseBooster("Shield"), std::out_of_range);
}

// A booster whose effect fails as it starts.
class BrokenBooster final : public game::meta::Booster {
public:
    // Made available by hand, since an unavailable booster would be turned down before its Use()
    // is reached.
    BrokenBooster() : Booster(game::meta::BoosterID::Power) { _isAvailable.SetValue(true); }
    // The co_return can't be reached, but it makes this function a coroutine, so the exception
    // goes through the task. Without it the throw would leave the call to Use() directly, and
    // another path would be tested.
    engine::tasks::Task<void> Use() override {
        throw std::runtime_error("broken");
        co_return;
    }
    void Dispose() override {}
};

TEST_F(Boosters, AFailedUseIsLoggedAndFreesItsId) {
    // A registry of its own with two Power boosters, so the broken one takes the place of the real
    // one under that id.
    game::meta::BoostersController registry(
        {game::meta::ResourcePack(game::meta::ResourceTemplate("Power"), 2)});
    registry.Construct({std::make_shared<BrokenBooster>()});
    // The result is Used even though the effect fails: a failure shows up in the log, not in the
    // return value.
    EXPECT_EQ(registry.UseBooster("Power"), BoosterUseResult::Used);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "Booster 'Power': its use failed: broken"));
    // Were the id still marked as in use, the second use would be blocked. Neither failed use is
    // refunded, so the count goes from 2 to 0.
    EXPECT_FALSE(registry.IsInUse("Power"));
    EXPECT_EQ(registry.UseBooster("Power"), BoosterUseResult::Used);
    EXPECT_EQ(registry.GetCount("Power"), 0);
}

TEST_F(Boosters, AUseRaisesTheCountChangeBeforeTheUse) {
    boosters->AddBooster("Power", 2);
    ASSERT_NE(Play(8), nullptr);
    std::vector<std::string> heard;
    boosters->BoosterCountChanged.Add([&](const game::meta::BoostersController::BoosterCountChangeData& d) {
        heard.push_back("count " + std::to_string(d.CurrentCount));
    });
    boosters->BoosterUsed.Add(
        [&](const std::shared_ptr<game::meta::IReadOnlyBooster>& b) { heard.push_back(b->ID()); });
    EXPECT_EQ(boosters->UseBooster("Power"), BoosterUseResult::Used);
    // Both events have been raised by the time UseBooster returns, and the count heard is already
    // the lowered one, 1 of 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"count 1", "Power"}));
}

// Level 7: half spikes at (2, 6) strike a hero sliding down through them from the top row.
TEST_F(Boosters, TheShieldKeepsTheHeroAliveThroughTheSpikes) {
    // The bare run is the control: the same slide kills the hero, so his survival in the second
    // run is owed to the shield.
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "bare");
        auto* level = Play(7);
        ASSERT_NE(level, nullptr);
        PlayerBehaviour* hero = Hero(level);
        if (shielded) {
            boosters->AddBooster("Shild", 1);
            ASSERT_EQ(boosters->UseBooster("Shild"), BoosterUseResult::Used);
            EXPECT_TRUE(hero->IsInvincibleFor(Reason::Shield));
        }
        // Sliding from (2, 7) to (2, 5) crosses the spikes' cell (2, 6). Both runs end in the same
        // cell, so the position alone doesn't tell a dead hero from a living one.
        Place(*level, 2, 7);
        Slide(*level, kDown);
        EXPECT_EQ(CellOf(level), (engine::Vector2Int{2, 5}));
        EXPECT_EQ(hero->Scores()->IsDead(), !shielded);
        if (shielded) {
            EXPECT_EQ(hero->Scores()->Scores().Value(), 2);
        }
        boosters->Dispose();
    }
}

TEST_F(Boosters, TheShieldRunsTwentySecondsAndShowsOnTheHero) {
    auto* level = Play(7);
    ASSERT_NE(level, nullptr);
    PlayerBehaviour* hero = Hero(level);
    // The hero's shield view learns of the use through this event. UseBooster raises it before
    // returning, so the handler has to be added first.
    boosters->BoosterUsed.Add(
        [hero](const std::shared_ptr<game::meta::IReadOnlyBooster>& b) { hero->OnBoosterUsed(b); });
    boosters->AddBooster("Shild", 1);
    ASSERT_EQ(boosters->UseBooster("Shild"), BoosterUseResult::Used);
    game::meta::ShildView* view = hero->View()->ShieldView();
    ASSERT_NE(view, nullptr);
    Seconds(1);
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->Disolve(), 0.0f);
    Seconds(10);
    EXPECT_TRUE(shild->IsActive().Value());
    // Progress rises with the time elapsed: 1 + 10 of 20 seconds is 0.55. The tolerance of 0.02
    // stands for 0.4 s.
    EXPECT_NEAR(shild->WorkProgress().Value(), 0.55f, 0.02f);
    EXPECT_TRUE(hero->IsInivincible());
    // Brings the total to 20.1 s, just past the end. The booster is available again although none
    // is left, because availability doesn't depend on the count.
    Seconds(9.1f);
    EXPECT_FALSE(shild->IsActive().Value());
    EXPECT_TRUE(shild->IsAvailable().Value());
    EXPECT_FALSE(hero->IsInivincible());
    EXPECT_FALSE(boosters->IsInUse("Shild"));
    // The effect has ended, but the view takes a little longer to dissolve before it counts as
    // hidden.
    Seconds(1);
    EXPECT_FALSE(view->IsShown());  // dissolved and hidden
}

TEST_F(Boosters, AShieldEndedByTheLevelEndLeavesTheFinishAndFreesTheNextUse) {
    auto* level = Play(7);
    ASSERT_NE(level, nullptr);
    PlayerBehaviour* hero = Hero(level);
    boosters->AddBooster("Shild", 2);
    ASSERT_EQ(boosters->UseBooster("Shild"), BoosterUseResult::Used);
    Seconds(5);
    // Set while the shield still runs, so that ending the shield must clear its own reason and
    // leave this one.
    hero->SetInvincible(Reason::Finish, true);  // the finish reached
    boosters->Dispose();                        // the level ends
    EXPECT_FALSE(shild->IsActive().Value());
    EXPECT_FALSE(hero->IsInvincibleFor(Reason::Shield));
    EXPECT_TRUE(hero->IsInivincible());
    // The next level, well within the twenty seconds the first shield had: not held back.
    ASSERT_NE(Play(8), nullptr);
    // The extensions take the booster itself in place of its id. Of the two copies added, the
    // first went on the earlier level and this use takes the second, leaving 0.
    EXPECT_EQ(game::meta::BoostersExtensions::UseBooster(*boosters, *shild), BoosterUseResult::Used);
    EXPECT_EQ(game::meta::BoostersExtensions::GetCount(*boosters, *shild), 0);
}

// The hero is invincible while any reason holds: the end of a revive's three seconds or of a shield leaves
// the others.
TEST_F(Boosters, InvincibilityReasonsEndOneByOne) {
    auto* level = Play(7);
    ASSERT_NE(level, nullptr);
    PlayerBehaviour* hero = Hero(level);
    boosters->AddBooster("Shild", 1);
    ASSERT_EQ(boosters->UseBooster("Shild"), BoosterUseResult::Used);
    // Shield and revive start together, so their ends can be told apart by time alone: 3 s for the
    // revive and 20 s for the shield.
    hero->Revive();
    EXPECT_TRUE(hero->IsInvincibleFor(Reason::Revive));
    Seconds(3.1f);
    EXPECT_FALSE(hero->IsInvincibleFor(Reason::Revive));
    EXPECT_TRUE(hero->IsInivincible());  // the shield still runs
    hero->SetInvincible(Reason::Finish, true);
    // 3.1 + 17 = 20.1 s since the shield began, so from here the finish is the only reason left.
    Seconds(17);
    EXPECT_FALSE(hero->IsInvincibleFor(Reason::Shield));
    EXPECT_TRUE(hero->IsInivincible());  // the finish holds
    hero->SetInvincible(Reason::Finish, false);
    EXPECT_FALSE(hero->IsInivincible());
    // Only once the last reason is cleared can the hero lose score again.
    EXPECT_TRUE(hero->Scores()->CanLoseScore());
}

TEST_F(Boosters, AShieldShownAgainWhileItDissolvesStaysShown) {
    struct Case {
        const char* name;
        float showAgainAfter;  // seconds into the hide; below 0: never
        bool shownAtEnd;
    };
    const Case cases[] = {{"hidden", -1, false}, {"shown again half-way", 0.35f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is tested on an object of its own, without a hero or a booster, so just the
        // Show and Hide calls drive it.
        auto* view = engine::GameObject::Create("Shield")->AddComponent<game::meta::ShildView>();
        EXPECT_FALSE(view->IsShown());
        view->Show();
        Seconds(1);
        view->Hide();
        if (c.showAgainAfter >= 0) {
            // Shows the view 21 frames into the hide, while the dissolve is still under way.
            Seconds(c.showAgainAfter);
            view->Show();
        }
        // Long enough for an uninterrupted hide to finish, as the first row shows. In the second
        // row the interrupted hide must therefore have been dropped, or it would still hide the
        // view. A dissolve of 0 is a whole shield, 1 one that is gone.
        Seconds(1.5f);
        EXPECT_EQ(view->IsShown(), c.shownAtEnd);
        EXPECT_EQ(view->Disolve(), c.shownAtEnd ? 0.0f : 1.0f);
    }
}

// Level 8: a patrol walks the upper room and a turret guards its top corridor.
TEST_F(Boosters, TheFreezeStopsEnemiesAndTrapsForTwentySeconds) {
    auto* level = Play(8);
    ASSERT_NE(level, nullptr);
    auto* patrol = ContentAt<game::level::PatrolEnemy>(*level, 8, 6);
    auto* turret = ContentAt<game::level::ShooterWallObstacle>(*level, 9, 7);
    ASSERT_TRUE(patrol && turret);
    // Lets the patrol walk and the turret shoot first, so that standing still afterwards is a
    // change brought about by the freeze.
    Seconds(3);  // both at work
    boosters->AddBooster("Freeze", 1);
    ASSERT_EQ(boosters->UseBooster("Freeze"), BoosterUseResult::Used);
    EXPECT_EQ(freeze->FreezableCount(), 2u);
    EXPECT_TRUE(patrol->IsFreezing());
    Seconds(1);  // a move in progress stops
    // Taken a second after the freeze starts and not at once, because the step under way may still
    // move the patrol.
    const engine::Vector3 stopped = patrol->GetTransform().Position();
    const int shots = turret->ShootTriggers();
    Seconds(15);
    EXPECT_EQ(patrol->GetTransform().Position(), stopped);
    EXPECT_EQ(turret->ShootTriggers(), shots);
    EXPECT_TRUE(freeze->IsActive().Value());
    // 1 + 15 + 4.1 = 20.1 s since the use, just past the end of the freeze.
    Seconds(4.1f);
    EXPECT_FALSE(freeze->IsActive().Value());
    EXPECT_FALSE(patrol->IsFreezing());
    // Gives the patrol time to leave its place and the turret time to shoot again, which shows
    // that both resume their work.
    Seconds(6);
    EXPECT_NE(patrol->GetTransform().Position(), stopped);
    EXPECT_GT(turret->ShootTriggers(), shots);
}

TEST_F(Boosters, ThePowerDoublesTheScore) {
    auto* level = Play(8);
    ASSERT_NE(level, nullptr);
    PlayerBehaviour* hero = Hero(level);
    boosters->AddBooster("Power", 1);
    // The hero starts this level with a score of 2, so doubling it adds a bonus of 2.
    EXPECT_EQ(hero->Scores()->Scores().Value(), 2);
    ASSERT_EQ(boosters->UseBooster("Power"), BoosterUseResult::Used);
    EXPECT_EQ(hero->Scores()->Scores().Value(), 4);
    EXPECT_FALSE(power->IsActive().Value());
    // The gain by coefficient and score: single precision, halves to even.
    struct Case {
        float coeff;
        int score, bonus;
    };
    // The product is rounded first and the score taken off afterwards. 1.5 * 5 = 7.5 rounds to 8,
    // a bonus of 3, and 1.5 * 3 = 4.5 rounds to 4, a bonus of 1. Rounding the bonus itself would
    // turn 2.5 into 2 and 1.5 into 2, so the order matters.
    for (Case c : {Case{2, 7, 7}, Case{1.5f, 5, 3}, Case{1.5f, 3, 1}, Case{2, 0, 0}})
        EXPECT_EQ(game::meta::PowerBooster::Bonus(c.coeff, c.score), c.bonus) << c.coeff << " " << c.score;
}

// Level 9: a green sphere lies at (8, 3), at the top of column 8.
TEST_F(Boosters, TheCoinsTurnTheSphereIntoACoinTheHeroPicksUp) {
    auto* level = Play(9);
    ASSERT_NE(level, nullptr);
    game::level::CellBehaviour* cell = Cell(*level, 8, 3);
    int converted = 0;
    float value = 0;
    // Sums over all calls, so the totals hold whether the conversion is announced once or in
    // parts.
    coins->SpheresConverted.Add([&](int n, float v) {
        converted += n;
        value += v;
    });
    boosters->AddBooster("Coins", 1);
    ASSERT_EQ(boosters->UseBooster("Coins"), BoosterUseResult::Used);
    EXPECT_EQ(converted, 1);
    EXPECT_EQ(value, 1.0f);  // taken out of the level's collectable total
    // The cell's content is swapped at once, the sphere's factory for the coin's. The object the
    // hero can pick up is looked for only some frames later.
    EXPECT_EQ(cell->Get<game::level::GreenSphereFactory>(), nullptr);
    ASSERT_NE(cell->Get<game::level::CoinsFactory>(), nullptr);
    Frames(3);
    EXPECT_NE(cell->GetObject<game::meta::CollectableResource>(), nullptr);
    EXPECT_FALSE(coins->IsAvailable().Value());

    // Two cells below the coin, so the slide up column 8 ends on it.
    Place(*level, 8, 1);
    Slide(*level, kUp);
    EXPECT_EQ(CellOf(level), (engine::Vector2Int{8, 3}));
    // The coin goes to the level's storage, not to the saved balance the shop draws on.
    EXPECT_EQ(Resources()->LevelStorage().GetValue(game::meta::ResourceTemplate("Gold")), 1);
}

// Two ways of having nothing to convert. In both, the sphere's factory is still in the cell, so
// its presence alone doesn't make the booster available: a collected sphere and a cell that
// already has a coin are passed over.
TEST_F(Boosters, TheCoinsConvertNothingAndSpendNothingWhenNoSphereIsLeft) {
    struct Case {
        const char* name;
        bool collectFirst, coinThere;
    };
    for (Case c :
         {Case{"the sphere picked up", true, false}, Case{"a coin in its cell already", false, true}}) {
        SCOPED_TRACE(c.name);
        auto* level = Play(9);
        ASSERT_NE(level, nullptr);
        game::level::CellBehaviour* cell = Cell(*level, 8, 3);
        if (c.collectFirst) {
            Place(*level, 8, 1);
            Slide(*level, kUp);
            // Confirms that the slide did pick the sphere up; otherwise the refusal below would
            // have another cause.
            EXPECT_TRUE(cell->GetObject<game::level::LevelCollectableObject>()->IsCollected());
        }
        if (c.coinThere) Put(*level, 8, 3, std::make_shared<game::level::CoinsFactory>());
        boosters->AddBooster("Coins", 1);
        EXPECT_EQ(boosters->UseBooster("Coins"), BoosterUseResult::BlockedByOther);
        EXPECT_EQ(boosters->GetCount("Coins"), 1);
        EXPECT_FALSE(coins->IsAvailable().Value());
        EXPECT_NE(cell->Get<game::level::GreenSphereFactory>(), nullptr);
        // Takes back the copy that wasn't spent, so the next row again counts exactly 1 after
        // adding its own.
        boosters->RemoveBooster("Coins", 1);
    }
}

// Level 10: the secret wall at (3, 2) is the entrance of a walled room.
TEST_F(Boosters, TheSecretEntranceIsShownByAFlightAndTheHeroOpensIt) {
    auto* level = Play(10);
    ASSERT_NE(level, nullptr);
    PlayerBehaviour* hero = Hero(level);
    auto* wall = ContentAt<game::level::SecretWall>(*level, 3, 2);
    ASSERT_NE(wall, nullptr);
    camera->SetTarget(&hero->GetTransform());
    boosters->AddBooster("Secret", 1);
    ASSERT_TRUE(secret->IsAvailable().Value());
    ASSERT_EQ(boosters->UseBooster("Secret"), BoosterUseResult::Used);
    EXPECT_TRUE(secret->IsActive().Value());
    // The hero takes no input during the flight, while the camera follows a separate target that
    // travels to the wall.
    EXPECT_FALSE(hero->Input()->Interactable());
    EXPECT_EQ(camera->Target(), &secretTarget->GetTransform());
    // The flight takes 2 / 6 = 0.33 s and the wait another 0.3 s, so the mark is due after about
    // 0.63 s: not yet at 0.5 s, but shown by 1.5 s.
    Seconds(0.5f);
    EXPECT_FALSE(wall->IsMarkShown());
    Seconds(1);  // 2 units at 6 a second, then 0.3 s
    EXPECT_TRUE(wall->IsMarkShown());
    EXPECT_EQ(secretTarget->GetTransform().Position(), wall->GetTransform().Position());
    // Four seconds after the use the flight is over: input and camera are back with the hero, and
    // with the entrance marked the booster has nothing more to show.
    Seconds(2.5f);
    EXPECT_FALSE(secret->IsActive().Value());
    EXPECT_TRUE(hero->Input()->Interactable());
    EXPECT_EQ(camera->Target(), &hero->GetTransform());
    EXPECT_FALSE(secret->IsAvailable().Value());
    EXPECT_FALSE(boosters->IsInUse("Secret"));

    // The hero slides into the wall and the hidden part opens.
    boosters->AddBooster("Secret", 1);
    // The wall at (3, 2) gives way and doesn't stop the slide, so the hero passes through it and
    // comes to rest at (6, 2). The mesh that covered the room is switched off.
    Slide(*level, {1, 0});
    EXPECT_TRUE(wall->IsDestroyed());
    EXPECT_FALSE(level->Grid()->SecretMeshGenerator()->GetGameObject().ActiveSelf());
    EXPECT_EQ(CellOf(level), (engine::Vector2Int{6, 2}));
    EXPECT_EQ(boosters->UseBooster("Secret"), BoosterUseResult::BlockedByOther);
    EXPECT_EQ(boosters->GetCount("Secret"), 1);
}

TEST_F(Boosters, TheSecretFlightCutShortShowsTheMarkAndGivesTheCameraBack) {
    auto* level = Play(10);
    ASSERT_NE(level, nullptr);
    PlayerBehaviour* hero = Hero(level);
    auto* wall = ContentAt<game::level::SecretWall>(*level, 3, 2);
    boosters->AddBooster("Secret", 1);
    ASSERT_EQ(boosters->UseBooster("Secret"), BoosterUseResult::Used);
    // At 6 units a second the target has covered about 1.2 of the 2 units, so the flight is cut
    // off before it reaches the wall.
    Seconds(0.2f);
    boosters->Dispose();
    // Ending early skips the rest of the flight but not its result: the player has paid for the
    // mark, so it is shown at once, and the camera and the input are handed back.
    EXPECT_TRUE(wall->IsMarkShown());
    EXPECT_FALSE(secret->IsActive().Value());
    EXPECT_EQ(camera->Target(), &hero->GetTransform());
    EXPECT_TRUE(hero->Input()->Interactable());
}

}  // namespace
