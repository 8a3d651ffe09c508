// The booster row and its dialog through the real buttons: what each button shows, what a tap does, the
// dialog's ways to get a booster (gold, an ad of every outcome, a free claim), the booster used once it
// arrives and never after its dialog has gone, the flying icon and the highlights.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/db.h"
#include "game/foundation/changes_resgistry.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_controller.h"
#include "game/screens/boosters/booster_looks.h"
#include "game/screens/boosters/boosters_input_handler.h"
#include "game/screens/gallery/sample_booster.h"
#include "game/screens/look/notice_look.h"
#include "game/services/ads.h"
#include "game/services/ads_config.h"
#include "game/services/dummy_ads_provider.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace game::screens;
using game::meta::BoosterID;
using game::meta::BoosterIDs;
using game::services::AdsResult;
using game::services::DummyAdsProvider;

// Runs the booster row, its purchase dialog and the input handler together on one canvas, with
// sample boosters in place of real effects. Taps go through the buttons to the handler, which uses
// an owned booster or opens the dialog; the dialog buys through the shop or asks for an ad, and
// the controller's new count flows back to the row. The controller is shared by row, handler and
// shop, so a test may change a count directly and watch the others follow. Clicks, fades and
// flights take time, so most steps run frames before they check.
class BoosterPanelTest : public screenstest::ScreensTest {
public:
    BoosterPanelTest() {
        game::meta::MetaConfigs::RegisterTypes();
        auto user = game::data::Db::Instance().User();
        // Power and Secret get no count, which makes Power the booster whose tap opens the dialog.
        // The counts must be in the user data before the controller is built, since SavedCounts
        // reads them from there.
        for (auto [id, count] : {std::pair{"Gold", 100}, {"Shild", 2}, {"Freeze", 1}, {"Coins", 1}})
            user->Resources().SetValue(id, count);
        configs = game::meta::MetaConfigs::LoadAll(Catalogue());
        resources = std::make_shared<game::meta::ResourcesController>(configs.resources);
        boosters = std::make_shared<game::meta::BoostersController>(
            game::meta::BoostersController::SavedCounts(*user));
        std::vector<std::shared_ptr<game::meta::IBooster>> list;
        for (BoosterID id :
             {BoosterID::Shild, BoosterID::Power, BoosterID::Secret, BoosterID::Freeze, BoosterID::Coins}) {
            // The same object goes into the map and into the controller's list, so tests can
            // change a booster's state and count its uses from outside.
            samples[id] = std::make_shared<SampleBooster>(id);
            list.push_back(samples[id]);
        }
        boosters->Construct(list);
        // Each sample stands for one state: Secret is locked and unavailable, Coins is owned but
        // unavailable, Freeze is owned and running, Shild is ready and Power is simply used up.
        samples[BoosterID::Secret]->SetLockState(true);
        samples[BoosterID::Secret]->SetAvailable(false);
        samples[BoosterID::Coins]->SetAvailable(false);
        samples[BoosterID::Freeze]->ShowRunning(0.25f);
        shop = std::make_shared<game::meta::BoostersShop>(configs.boosterPrices, boosters, resources);

        panel = BoosterLooks::BuildPanel(Root());
        engine::di::Container container;
        container.Bind<game::meta::BoostersController>().FromInstance(boosters);
        container.Bind<game::meta::BoostersViewDataConfig>().FromInstance(configs.boostersView);
        // The panel gets its controller and view data here, which has to happen before Init builds
        // the buttons from them.
        container.Inject(*panel);
        dialog = BoosterLooks::BuildBuyDialog(Root());
        unavailable = NoticeLook::BuildDialog("Unavailable", Root(), "No ad", "None now.");
        handler = engine::GameObject::Create("Handler", &Root())->AddComponent<BoostersInputHandler>();
        // The handler works on the same controller and shop as the tests, so a purchase in the
        // dialog shows in Count and Gold.
        handler->SetServices(boosters, shop, configs.boostersView, configs.boosterPrices);
        handler->SetDef({.uiRoot = canvas->GetComponent<engine::ui::RectNode>(),
                         .boostersPanel = panel,
                         .buyBoosterScreen = dialog,
                         .unavailableAdsScreen = unavailable});
        // Init runs over several frames and is not awaited; the time that follows drives it to its
        // end. Before that, View would find no buttons.
        panel->Init().Forget();
        Seconds(1.2f);  // built and faded in
    }
    ~BoosterPanelTest() override { boosters->Dispose(); }

    // Finds the button by the name of its booster. It throws when there is none, because it
    // returns a reference and has no null to give.
    BoosterView& View(BoosterID id) {
        for (const auto& v : panel->Views())
            if (v->Data()->ID() == BoosterIDs::Name(id)) return *v.Get();
        throw std::out_of_range("no button");
    }
    // A tap on the button and its animated click.
    void Press(BoosterID id) {
        Tap(View(id));
        // The click comes 0.25 s after the tap, so 0.3 s is enough for its effect to have
        // happened.
        Seconds(0.3f);
    }
    void Press(const engine::Ref<engine::ui::Button>& button) {
        Tap(*button.Get());
        Seconds(0.3f);
    }
    // Opens the dialog of a booster the player has none of, and lets it come up.
    void OpenDialogOf(BoosterID id) {
        Press(id);
        // An ASSERT leaves only this helper; the calling test carries on after a failure here.
        ASSERT_TRUE(dialog->IsVisible());
        Seconds(0.6f);
    }
    int Count(BoosterID id) { return boosters->GetCount(BoosterIDs::Name(id)); }
    // Reads the live balance under the resource name from the configuration, so it follows what
    // the shop takes.
    int Gold() { return resources->GlobalStorage().GetValue(configs.resources->GetCoinsResource()); }
    static bool Active(const engine::Ref<engine::ui::Button>& b) { return b->GetGameObject().ActiveSelf(); }
    // A game object is asked directly, while the template below goes through the object that a
    // component sits on.
    static bool Active(const engine::Ref<engine::GameObject>& g) { return g->ActiveSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& part) {
        return part->GetGameObject().ActiveSelf();
    }

    game::meta::MetaConfigs configs;
    std::shared_ptr<game::meta::ResourcesController> resources;
    std::shared_ptr<game::meta::BoostersController> boosters;
    std::shared_ptr<game::meta::BoostersShop> shop;
    std::map<BoosterID, std::shared_ptr<SampleBooster>> samples;
    // These four are plain pointers to parts of the scene under the canvas; the fixture does not
    // delete them.
    BoostersPanelView* panel;
    BuyBoosterScreen* dialog;
    SimpleView* unavailable;
    BoostersInputHandler* handler;
};

TEST_F(BoosterPanelTest, EachButtonShowsItsCountLockEffectAndAvailability) {
    ASSERT_EQ(panel->Views().size(), 5u);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1);
    const auto views = configs.boostersView;
    struct Case {
        BoosterID id;
        std::string count;
        // The flags are independent: locked shuts the button and hides its count, while grayBack
        // marks a booster that cannot be used in this level.
        bool plus, locked, running, grayBack;
        std::string lock;
    };
    const Case cases[] = {
        {BoosterID::Shild, "2", false, false, false, false, ""},
        {BoosterID::Power, "", true, false, false, false, ""},  // none left: the plus
        {BoosterID::Secret, "", true, true, false, true, "lvl 7"},
        {BoosterID::Freeze, "1", false, false, true, false, ""},
        {BoosterID::Coins, "1", false, false, false, true, ""},  // unavailable in this level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BoosterIDs::Name(c.id));
        const BoosterView::Parts& p = View(c.id).GetParts();
        EXPECT_EQ(p.count->GetText(), c.count);
        EXPECT_EQ(Active(p.plus), c.plus);
        // Only a lock makes a button non-interactable. Running and unavailable boosters still take
        // the tap, and the next test checks that nothing comes of it.
        EXPECT_EQ(p.button->Interactable(), !c.locked);
        EXPECT_EQ(Active(p.unlockLevel), c.locked);
        EXPECT_EQ(Active(p.countBack), !c.locked);
        if (c.locked) {
            EXPECT_EQ(p.unlockLevelInfo->GetText(), c.lock);
        }
        EXPECT_EQ(p.progress->Enabled(), c.running);
        const auto& data = views->GetViewData(BoosterIDs::Name(c.id));
        // The lock wins over the gray icon: Secret is both locked and unavailable and shows the
        // lock, while Coins is only unavailable and shows its gray icon.
        const Sprite want = c.locked     ? ScreenArt::Icon("Lock")
                            : c.grayBack ? data.GrayIcon()
                                         : data.GetIcon();
        EXPECT_EQ(p.icon->GetSprite(), want);
    }
    // The running effect's sweep covers what is left of it; a progress that is no number covers nothing.
    EXPECT_FLOAT_EQ(View(BoosterID::Freeze).GetParts().progress->FillAmount(), 0.75f);
    // The 0.75 above is 1 - 0.25, from the progress set in the constructor. NaN needs its own
    // answer because it survives subtraction and fails every ordered comparison.
    samples[BoosterID::Freeze]->ShowRunning(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(View(BoosterID::Freeze).GetParts().progress->FillAmount(), 0);

    // Getting a locked booster unlocks its button; its icon comes back with the next availability.
    boosters->AddBooster("Secret", 1);
    // A reference to the view's own parts, so the checks after SetAvailable read the updated
    // button without another lookup.
    const BoosterView::Parts& secret = View(BoosterID::Secret).GetParts();
    EXPECT_TRUE(secret.button->Interactable());
    EXPECT_FALSE(Active(secret.unlockLevel));
    EXPECT_EQ(secret.count->GetText(), "1");
    EXPECT_EQ(secret.icon->GetSprite(), ScreenArt::Icon("Lock"));
    samples[BoosterID::Secret]->SetAvailable(true);
    EXPECT_EQ(secret.icon->GetSprite(), views->GetViewData("Secret").GetIcon());
}

TEST_F(BoosterPanelTest, ATapUsesTheBoosterOrOpensItsDialogAndABoughtOneIsUsedOnTheNextFrame) {
    for (BoosterID id :
         {BoosterID::Secret, BoosterID::Freeze, BoosterID::Coins}) {  // locked, running, unavailable
        Press(id);
        EXPECT_FALSE(dialog->IsVisible()) << BoosterIDs::Name(id);
        EXPECT_EQ(samples[id]->Uses(), 0);
    }
    Press(BoosterID::Shild);
    EXPECT_EQ(samples[BoosterID::Shild]->Uses(), 1);
    EXPECT_EQ(Count(BoosterID::Shild), 1);
    EXPECT_FALSE(dialog->IsVisible());

    // With no Power left, the tap leads to the dialog instead of a use.
    OpenDialogOf(BoosterID::Power);
    const BuyBoosterScreen::Parts& d = dialog->GetParts();
    EXPECT_TRUE(Active(d.payGoldButton));
    EXPECT_TRUE(Active(d.watchAdsButton));
    EXPECT_TRUE(Active(d.closeButton));
    EXPECT_FALSE(Active(d.claimFreeButton));
    EXPECT_EQ(d.boosterName->GetText(), "Power");
    EXPECT_EQ(d.boosterPrice->GetText(), "30");
    // The header stays empty in the paid dialog; only the free claim of a new booster fills it.
    EXPECT_EQ(d.header->GetText(), "");
    // While this is set, the handler spends the awaited booster as soon as it arrives.
    EXPECT_TRUE(handler->IsWaitingForBooster());
    // A bare Tap with counted frames, not Press: its 0.3 s would run past the single frame on
    // which the booster is owned but not yet used.
    Tap(*d.payGoldButton.Get());
    Frames(14);  // the click comes 0.25 s after the tap
    EXPECT_EQ(Count(BoosterID::Power), 1);
    EXPECT_EQ(samples[BoosterID::Power]->Uses(), 0);  // used on the next frame
    Frames(1);
    EXPECT_EQ(samples[BoosterID::Power]->Uses(), 1);
    EXPECT_EQ(Count(BoosterID::Power), 0);
    // The price of 30 is taken once: 100 - 30 = 70.
    EXPECT_EQ(Gold(), 70);
    Seconds(0.5f);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(BoosterPanelTest, ABoosterObtainedAfterItsDialogWentIsNeverSpentByItself) {
    struct Case {
        const char* name;
        // Ends the wait for the booster in its own way, and gets the fixture so that it can press
        // the real buttons.
        std::function<void(BoosterPanelTest&)> leave;
    };
    const Case cases[] = {
        {"closed", [](BoosterPanelTest& t) { t.Press(t.dialog->GetParts().closeButton); }},
        {"hidden by the screen", [](BoosterPanelTest& t) { t.dialog->Hide(); }},
        {"a purchase that failed",
         [](BoosterPanelTest& t) {
             // Takes the gold from 100 to 5, below the price of 30, so the purchase is refused. No
             // other case spends gold, which is why 5 is still there after the loop.
             t.resources->GlobalStorage().TryChange(t.configs.resources->GetCoinsResource(),
                                                    game::foundation::ValueChange("Gold", -95.0f));
             t.Press(t.dialog->GetParts().payGoldButton);
         }},
        {"another dialog opened",
         [](BoosterPanelTest& t) { t.handler->OnBoosterJustUnlocked(t.samples[BoosterID::Secret]); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDialogOf(BoosterID::Power);
        c.leave(*this);
        // The wait must end at once, not when the dialog has faded, or a booster arriving in
        // between would be spent.
        EXPECT_FALSE(handler->IsWaitingForBooster());
        boosters->AddBooster("Power", 1);  // from the wheel, say
        Frames(3);
        EXPECT_EQ(samples[BoosterID::Power]->Uses(), 0);
        EXPECT_EQ(Count(BoosterID::Power), 1);
        // Back to none for the next round; with one owned, the tap would use it and no dialog
        // would open.
        boosters->RemoveBooster("Power", 1);
        dialog->Hide();
        Seconds(0.5f);
    }
    // The failed purchase took nothing and asked for the offers screen, which is not built here.
    EXPECT_EQ(Gold(), 5);
    EXPECT_TRUE(Log().Contains(engine::LogType::Error,
                               "[VIEW]: The offers screen 'UI/OffersScreen.tpl' did not open"));
}

TEST_F(BoosterPanelTest, EveryOutcomeOfTheRewardedAdHasItsAnswer) {
    auto load = game::services::AdsConfig::Load();
    // The load finishes over frames, so its result is read only after these two.
    Frames(2);
    game::services::Ads::SetConfig(load.GetResult());
    game::services::Ads::SetCurrent(std::make_shared<DummyAdsProvider>());
    struct Case {
        const char* name;
        float chance;
        // An empty value forces nothing and leaves the answer to the chance, here -1, which ends
        // in the notice that no ad is available.
        std::optional<AdsResult> forced;
        bool got, errorShown, unavailableShown;
    };
    const Case cases[] = {
        {"watched", 1, AdsResult::Success, true, false, false},
        {"skipped", 1, AdsResult::Skip, false, true, false},
        {"failed", 1, AdsResult::Error, false, true, false},
        {"none ready", -1, std::nullopt, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 95 frames of a third of a second make about 31.7 s. They also pass before the first
        // round, so that no ad is held back by a wait.
        Frames(95, 1.0f / 3);  // past the waits between rewarded ads and after a level starts
        // Both settings are static and outlive a round, so each case sets both; otherwise the last
        // round would still be forced to fail.
        DummyAdsProvider::SetSuccessChance(c.chance);
        DummyAdsProvider::SetForcedResult(c.forced);
        OpenDialogOf(BoosterID::Power);
        // The sample keeps counting across rounds, so only the difference belongs to this ad.
        const int uses = samples[BoosterID::Power]->Uses();
        Press(dialog->GetParts().watchAdsButton);
        // One more frame, since a booster is used on the frame after it arrives.
        Frames(1);
        EXPECT_EQ(samples[BoosterID::Power]->Uses() - uses, c.got ? 1 : 0);
        EXPECT_EQ(dialog->GetParts().errorView->IsVisible(), c.errorShown);
        EXPECT_EQ(unavailable->IsVisible(), c.unavailableShown);
        Seconds(0.5f);
        // A successful ad closes the dialog. A skipped, failed or missing one leaves it up, so the
        // player can still pay with gold.
        EXPECT_EQ(dialog->IsVisible(), !c.got);  // a failure keeps the dialog open
        unavailable->Hide();
        dialog->Hide();
        Seconds(3);
    }
}

TEST_F(BoosterPanelTest, ANewBoosterIsClaimedForFreeAndUsedOrOfferedWhenOwned) {
    // Secret is not owned, so this opens the free claim and not the paid dialog.
    handler->OnBoosterJustUnlocked(samples[BoosterID::Secret]);
    Seconds(0.6f);
    const BuyBoosterScreen::Parts& d = dialog->GetParts();
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(d.header->GetText(), "New booster!");
    EXPECT_TRUE(Active(d.claimFreeButton));
    EXPECT_FALSE(Active(d.closeButton));  // left only by claiming
    EXPECT_FALSE(dialog->CanClose());
    EXPECT_EQ(Played("GotNewBooster"), 1);
    // The constructor made Secret unavailable; it has to be usable before the claim, which spends
    // it straight away.
    samples[BoosterID::Secret]->SetAvailable(true);
    Press(d.claimFreeButton);
    EXPECT_EQ(samples[BoosterID::Secret]->Uses(), 1);
    // The claim adds one and the use takes it, so the count ends where it began.
    EXPECT_EQ(Count(BoosterID::Secret), 0);
    bool shown = false;
    // The claim is also written to the user data, under the booster's name.
    game::data::Db::Instance().User()->UnlockedBoosters().TryGetValue("Secret", shown);
    EXPECT_TRUE(shown);
    Seconds(0.5f);

    // One already owned: the paid dialog, counted as shown at once; what is bought there is only added.
    handler->OnBoosterJustUnlocked(samples[BoosterID::Shild]);
    game::data::Db::Instance().User()->UnlockedBoosters().TryGetValue("Shild", shown);
    EXPECT_TRUE(shown);
    Seconds(0.6f);
    EXPECT_TRUE(Active(d.payGoldButton));
    EXPECT_FALSE(Active(d.claimFreeButton));
    Press(d.payGoldButton);
    // Two frames cover the moment at which an awaited booster would have been spent; the count of
    // 2 + 1 = 3 shows that this one was kept.
    Frames(2);
    EXPECT_EQ(Count(BoosterID::Shild), 3);
    EXPECT_EQ(samples[BoosterID::Shild]->Uses(), 0);
}

TEST_F(BoosterPanelTest, GrantedBoostersFlyInAndTheCountLandsWithThem) {
    const BoosterView::Parts& p = View(BoosterID::Shild).GetParts();
    game::foundation::ValueChange gift("Shild", 3);
    // The screen position is recorded for this very change and must be there before the count
    // changes, as it is what makes the icons fly instead of the number jumping.
    game::foundation::ChangesResgistry::Add(gift, {225, 600, 0});
    boosters->ChangeBoosterCount("Shild", gift);
    EXPECT_TRUE(p.flyingIcon->Enabled());
    // The controller already holds 2 + 3 = 5, but the label keeps the old number until the icons
    // land.
    EXPECT_EQ(p.count->GetText(), "2");
    Seconds(0.7f);
    EXPECT_TRUE(View(BoosterID::Shild).IsFlying());
    EXPECT_EQ(p.count->GetText(), "2");
    // A use during the flight: the count that lands is the controller's.
    boosters->RemoveBooster("Shild", 1);
    Seconds(0.9f);
    EXPECT_FALSE(p.flyingIcon->Enabled());
    // The label takes 5 - 1 = 4 on landing. Adding the gift to the old label would show 5 and
    // bring back the booster that was spent.
    EXPECT_EQ(p.count->GetText(), "4");
    const engine::Vector3 at = p.flyingIcon->GetTransform().Position(),
                          icon = p.icon->GetTransform().Position();
    // The flying icon has ended on the button's own icon.
    EXPECT_NEAR(at.x, icon.x, 1e-3f);

    // Without a recorded place the count changes at once.
    boosters->AddBooster("Shild", 1);
    EXPECT_EQ(p.count->GetText(), "5");
    EXPECT_FALSE(p.flyingIcon->Enabled());
}

TEST_F(BoosterPanelTest, AHighlightNotifiesAnOwnedBoosterOrOffersIt) {
    auto& animator = *View(BoosterID::Shild).GetParts().animator.Get();
    const int notify = engine::anim::Animator::StringToHash("Notify");
    panel->Highlight(BoosterID::Shild);
    Seconds(0.9f);
    // The notice waits about a second: nothing after 0.9 s, one trigger after 1.1 s.
    EXPECT_EQ(animator.TriggerCount(notify), 0);
    Seconds(0.2f);
    EXPECT_EQ(animator.TriggerCount(notify), 1);
    EXPECT_FALSE(dialog->IsVisible());

    panel->Highlight(BoosterID::Power);  // none owned: its dialog, as a tap opens it
    Frames(2);
    EXPECT_TRUE(dialog->IsVisible());
    // The handler remembers which booster the dialog is for, just as after a tap.
    EXPECT_EQ(handler->CachedBooster(), samples[BoosterID::Power]);

    // The random notice never picks a locked button.
    for (int i = 0; i < 20; ++i) panel->AnimateRandom();
    // Longer than the notice's delay of about a second, so a trigger on the locked button would
    // have been counted by now.
    Seconds(1.1f);
    // Twenty picks make a chance pass unlikely: if Secret were one of five equal choices, it would
    // be missed about once in 87 runs.
    EXPECT_EQ(View(BoosterID::Secret).GetParts().animator->TriggerCount(notify), 0);
}

}  // namespace
