// The gallery's sample data and its screens.
#include "game/screens/gallery/screen_gallery.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "engine/ui/rect_node.h"
#include "game/data/data_service_factory.h"
#include "game/data/date_time_ticks.h"
#include "game/data/db.h"
#include "game/data/game_settings.h"
#include "game/foundation/changes_resgistry.h"
#include "game/game_audio.h"
#include "game/level/revive_data.h"
#include "game/meta/boosters/boosters_shop.h"
#include "game/meta/icons.h"
#include "game/meta/meta_configs.h"
#include "game/meta/player_resources_wallet.h"
#include "game/meta/resources_controller.h"
#include "game/meta/shop/shop.h"
#include "game/screens/back_key_handler.h"
#include "game/screens/boosters/booster_looks.h"
#include "game/screens/boosters/boosters_input_handler.h"
#include "game/screens/dev/cheat_menu.h"
#include "game/screens/dev/vibration_screen.h"
#include "game/screens/dialogs/level_dialog_looks.h"
#include "game/screens/gallery/sample_booster.h"
#include "game/screens/game/game_screen_look.h"
#include "game/screens/hud/hud_widgets.h"
#include "game/screens/loading/loading_screen.h"
#include "game/screens/look/flying_particle_look.h"
#include "game/screens/look/notice_look.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/menu/menu_look.h"
#include "game/screens/settings_look.h"
#include "game/screens/tutorials/tutorial_looks.h"
#include "game/services/ads.h"
#include "game/services/ads_config.h"

namespace game::screens {

namespace {

using engine::GameObject;
using engine::Vector2;
using meta::BoosterID;

// Records that live in memory only: the gallery never touches the player's files.
class MemoryStorage final : public data::IDataStorage {
public:
    // A load hands the caller's default back as the record, and Save below drops what it is given
    // and reports true. A record therefore lasts as long as the object its holder keeps, and
    // loading it again starts from the default.
    data::LoadDataResult<void> Load(std::shared_ptr<void> defaultValue, const data::RecordType&) override {
        return {std::move(defaultValue), nullptr};
    }
    data::SaveDataResult Save(std::shared_ptr<const void>, const data::RecordType&) override {
        return {true, nullptr};
    }
};

// What the sample screens use, kept by the scene (it goes with the scene).
class GallerySamples final : public engine::Component {
public:
    // The body runs before the members are released, so the controller is disposed while the map
    // still holds the sample boosters it was given. The check covers a component that goes before
    // MakeSamples has filled it.
    ~GallerySamples() override {
        if (boosters) boosters->Dispose();
    }
    meta::MetaConfigs configs;
    std::shared_ptr<meta::ResourcesController> resources;
    std::shared_ptr<meta::BoostersController> boosters;
    std::shared_ptr<meta::BoostersShop> shop;
    // The same objects that are given to the controller as IBooster, kept here under their own
    // type so that their lock, availability and running state can be set by hand.
    std::map<BoosterID, std::shared_ptr<SampleBooster>> samples;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<BackKeyHandler> backKey;
    engine::Ref<BoostersPanelView> panel;
    engine::Ref<BoostersInputHandler> input;
    engine::Ref<BuyBoosterScreen> buyDialog;

    engine::Transform& Root() { return canvas->GetTransform(); }
    // Throws std::out_of_range for an id that MakeSamples did not create.
    std::shared_ptr<meta::IReadOnlyBooster> Booster(BoosterID id) { return samples.at(id); }
};

// A point of the window by its share of the width and the height.
Vector2 ScreenPoint(float x, float y) {
    // On a window of 1000 by 2000, the shares (0.5, 0.55) give the point (500, 1100). The size is
    // read at each call, so a resized window gives a new point.
    return {static_cast<float>(engine::platform::Screen::Width()) * x,
            static_cast<float>(engine::platform::Screen::Height()) * y};
}

// Carries the name from Open to BuildGalleryScene, which gets nothing but the scene and runs
// later, once the data is ready.
std::string& Chosen() {
    static std::string name;
    return name;
}

// The player of the samples: some gold, and boosters in every state.
void SampleRecords() {
    // Needs the initialised Db, and has to run before the scene loads, because MakeSamples takes
    // the boosters' counts from this user. Power and Secret are given no count here.
    auto user = data::Db::Instance().User();
    user->SetMaxLevel(5);
    user->Resources().SetValue("Gold", 120);
    user->Resources().SetValue("Shild", 3);
    user->Resources().SetValue("Freeze", 2);
    user->Resources().SetValue("Coins", 1);
    auto settings = data::Db::Instance().GameSettings();
    // Music is turned off before Initialize receives the settings along with the mixer, so the
    // value it finds is already the quiet one.
    settings->SetMusic(false);
    data::GameSettings::Initialize(settings, GameAudio::Current().Mixer());
}

// Builds what the entries share. The configs come first because the resources and the shop are
// made from them, and the shop comes after the controller and the resources it works on. The
// result is a component of the new scene object, so the caller must not delete it or keep the
// reference past the scene.
GallerySamples& MakeSamples() {
    GameObject* go = GameObject::Create("GallerySamples");
    auto& s = *go->AddComponent<GallerySamples>();
    s.configs =
        meta::MetaConfigs::LoadAll(engine::Engine::Current().Service<engine::assets::AssetCatalogue>());
    s.resources = std::make_shared<meta::ResourcesController>(s.configs.resources);
    // The starting counts come from the user that SampleRecords has filled, such as 3 for Shild
    // and 2 for Freeze.
    s.boosters = std::make_shared<meta::BoostersController>(
        meta::BoostersController::SavedCounts(*data::Db::Instance().User()));
    std::vector<std::shared_ptr<meta::IBooster>> list;
    for (BoosterID id :
         {BoosterID::Shild, BoosterID::Power, BoosterID::Secret, BoosterID::Freeze, BoosterID::Coins}) {
        auto booster = std::make_shared<SampleBooster>(id);
        s.samples[id] = booster;
        list.push_back(booster);
    }
    s.boosters->Construct(list);
    // The states are set after Construct has the list. Secret ends up locked and unavailable,
    // Coins unavailable although its count is 1, and Shild and Power keep the availability from
    // their constructor. SampleBooster's CheckAvailability does nothing, so a recheck does not
    // undo these settings.
    s.samples[BoosterID::Secret]->SetLockState(true);
    s.samples[BoosterID::Secret]->SetAvailable(false);
    s.samples[BoosterID::Coins]->SetAvailable(false);
    // No timer runs behind this, so the progress stands at 0.35 and pictures come out alike. The
    // booster counts as active, so calling Use on it returns at once.
    s.samples[BoosterID::Freeze]->ShowRunning(0.35f);
    s.shop = std::make_shared<meta::BoostersShop>(s.configs.boosterPrices, s.boosters, s.resources);

    // The camera has to exist before an entry builds, since MenuSample asks Camera::Main() for it
    // and passes it to the menu.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::render::Camera>()->SetBackgroundColor({0.09f, 0.11f, 0.17f, 1});
    s.canvas = UiKit::MakeCanvas("GalleryCanvas");
    s.backKey = s.canvas->GetGameObject().AddComponent<BackKeyHandler>();
    return s;
}

// The booster row with its input handler and dialogs, as the game screen has them.
void BoosterRow(GallerySamples& s) {
    engine::Transform& root = s.Root();
    s.panel = BoosterLooks::BuildPanel(root);
    // A short-lived container that gives the panel and the input handler their services.
    // FromInstance binds the objects already held by the samples, so a change made through
    // s.boosters or s.shop concerns the same objects the row uses. The container itself goes at
    // the end of this function.
    engine::di::Container container;
    container.Bind<meta::BoostersController>().FromInstance(s.boosters);
    container.Bind<meta::BoostersViewDataConfig>().FromInstance(s.configs.boostersView);
    container.Bind<meta::BoostersShop>().FromInstance(s.shop);
    container.Bind<meta::BoostersPricing>().FromInstance(s.configs.boosterPrices);
    container.Inject(*s.panel.Get());
    s.buyDialog = BoosterLooks::BuildBuyDialog(root);
    SimpleView* unavailable =
        NoticeLook::BuildDialog("UnavailableAdsScreen", root, "No ad right now",
                                "There is no ad to watch at the moment. Please try again later.");
    GameObject* handlerGo = GameObject::Create("BoostersInputHandler", &root);
    s.input = handlerGo->AddComponent<BoostersInputHandler>();
    container.Inject(*s.input.Get());
    // Injection has supplied the services, and this supplies the scene parts. Both are done before
    // anything can click a booster, which entries do as soon as this function returns.
    s.input->SetDef({.uiRoot = s.canvas->GetComponent<engine::ui::RectNode>(),
                     .boostersPanel = s.panel,
                     .buyBoosterScreen = s.buyDialog,
                     .unavailableAdsScreen = unavailable});
    engine::Ref<BuyBoosterScreen> dialog = s.buyDialog;
    // The lambda holds a Ref and tests it at each call, as the dialog may be gone by then. It
    // returns false when the dialog is gone or may not close yet. Otherwise it raises CloseClicked
    // instead of hiding the dialog itself, so whoever listens to that event does the closing.
    s.backKey->Register(*s.buyDialog.Get(), [dialog] {
        if (!dialog || !dialog->CanClose()) return false;
        dialog->CloseClicked.Invoke();
        return true;
    });
    engine::Ref<SimpleView> notice(unavailable);
    // Unlike the buy dialog, the notice has no state in which it must stay open, so it is hidden
    // directly and the answer is true in any case.
    s.backKey->Register(*unavailable, [notice] {
        if (notice) notice->Hide();
        return true;
    });
    // The task is not awaited, so a caller must not assume that the panel has finished its Init
    // when this function returns.
    s.panel->Init().Forget();
}

// A level of the campaign as it ended.
level::LevelCompletedData SampleLevelEnd(bool won) {
    // The last four arguments are null, so this record suits only views that can do without them.
    return level::LevelCompletedData(std::make_shared<data::Level>(2, data::Setting("Default", "Stone")), won,
                                     nullptr, nullptr, nullptr, nullptr);
}

// The in-level display over the booster row, as the game screen has it between dialogs.
void InLevelScreen(GallerySamples& s) {
    GameUI::Def def;
    // BuildHud fills its own fields of def and leaves the dialogs and the canvas group unset. The
    // def serves here just to reach the widgets, and it is dropped at the end.
    GameScreenLook::BuildHud(s.Root(), def);
    def.levelNumber->SetText("3");
    def.coinsView->SetServices(s.resources, s.configs.resourcesView, nullptr);
    // Puts the display in the middle of a level by hand: one of the three stars is reported as
    // collected and the bar stands at 45 %.
    def.starsPanel->GetDef().stars[0]->OnStarCollected();
    def.progressView->SetCurrent(0.45f);
    BoosterRow(s);
}

// The menu over a player who has won the first four levels, with the wheel's countdown running unless
// asked for a ready spin, and the shop open for business.
screens::MainMenuBuilder& MenuSample(GallerySamples& s, bool readySpin) {
    // Writes the user's progress and spin time first and builds the menu last, so that the menu is
    // made from finished records.
    auto user = data::Db::Instance().User();
    // The last argument goes 3, 2, 1, 3 for levels 0 to 3, which gives the menu a mix of results
    // instead of four equal ones.
    for (int i = 0; i < 4; ++i) user->OnLevelCompleted(i, true, 3 - i % 3);
    // Levels are counted from 0 here: 0 to 3 have just been completed, so 4 is the next one to
    // play.
    user->SetCurrentLevel(4);
    // A last spin at time 0 lies so far back that the wait is over, while a last spin at this
    // moment leaves the whole wait ahead.
    user->SetLastSpinTime(readySpin ? 0 : data::DateTimeTicks::LocalNow());
    GameObject* shopGo = GameObject::Create("Shop");
    auto* shop = shopGo->AddComponent<meta::Shop>();
    shop->SetCatalogue(s.configs.shop);
    // The catalogue is set before Initialize. The wallet wraps the same user as the records above,
    // so purchases draw on the sample player's resources.
    shop->Initialize(std::make_shared<meta::PlayerResourcesWallet>(user), data::Db::Instance().ShopData());
    auto* camera = engine::render::Camera::Main();
    auto* builder = GameObject::Create("Menu Screen")->AddComponent<screens::MainMenuBuilder>();
    builder->SetDef({.camera = camera});
    builder->Build(s.configs.resources, s.configs.resourcesView, s.configs.wheel, s.resources);
    return *builder;
}

using Builder = std::function<void(GallerySamples&)>;

// The table is built on the first call and then kept, and its order is the order of Names. The
// builders capture nothing and get the samples as an argument, so they hold on to no scene. Names
// must stay unique, because BuildGalleryScene runs each entry that matches.
const std::vector<std::pair<std::string, Builder>>& Entries() {
    static const std::vector<std::pair<std::string, Builder>> entries = {
        {"booster-panel", [](GallerySamples& s) { BoosterRow(s); }},
        {"booster-flight",
         [](GallerySamples& s) {
             BoosterRow(s);
             // Three shields fly in from the middle of the screen, again and again.
             std::shared_ptr<meta::BoostersController> boosters = s.boosters;
             // Captures the shared controller, not the samples. The change is registered with its
             // starting point before the count is altered, so that the point is already there when
             // the panel hears of the new count. Each tick makes a fresh change of 3.
             auto grant = [boosters](const int64_t&) {
                 foundation::ValueChange change("Shild", 3);
                 const Vector2 middle = ScreenPoint(0.5f, 0.55f);
                 foundation::ChangesResgistry::Add(change, {middle.x, middle.y, 0});
                 boosters->ChangeBoosterCount("Shild", change);
             };
             // The timer gives a first flight after 0.1 s, without waiting 2.2 s for the
             // interval's first tick. Both subscriptions are tied to the samples and end with
             // them.
             engine::rx::AddTo(engine::rx::Timer(0.1f).Subscribe(grant), s);
             engine::rx::AddTo(engine::rx::Interval(2.2f).Subscribe(grant), s);
         }},
        {"buy-booster",
         [](GallerySamples& s) {
             BoosterRow(s);
             // Raises the panel's own event, so the dialog opens through the input handler as it
             // does after a tap, with the handler's own preparation.
             s.panel->BoosterClicked.Invoke(s.Booster(BoosterID::Power));
         }},
        {"buy-booster-error",
         [](GallerySamples& s) {
             BoosterRow(s);
             s.panel->BoosterClicked.Invoke(s.Booster(BoosterID::Power));
             // Comes after the click, because the error belongs on the dialog which that click has
             // opened.
             s.buyDialog->ShowError();
         }},
        {"new-booster",
         [](GallerySamples& s) {
             BoosterRow(s);
             s.input->OnBoosterJustUnlocked(s.Booster(BoosterID::Secret));
         }},
        {"new-booster-owned",
         [](GallerySamples& s) {
             BoosterRow(s);
             // The same call as in the entry above, but SampleRecords has given Freeze a count of
             // 2, while Secret got none.
             s.input->OnBoosterJustUnlocked(s.Booster(BoosterID::Freeze));
         }},
        {"unavailable-ads",
         [](GallerySamples& s) {
             NoticeLook::BuildDialog("UnavailableAdsScreen", s.Root(), "No ad right now",
                                     "There is no ad to watch at the moment. Please try again later.")
                 ->Show();
         }},
        {"settings",
         [](GallerySamples& s) {
             SettingsScreen* settings = SettingsLook::Build(s.Root());
             engine::Ref<SettingsScreen> ref(settings);
             // The handler holds a Ref and not the raw pointer, so an event that arrives after the
             // screen is gone does nothing.
             settings->ContinueClicked += [ref] {
                 if (ref) ref->Hide();
             };
             // The back key raises ContinueClicked, so it closes the settings by the same route as
             // the button, through the handler above.
             s.backKey->Register(*settings, [ref] {
                 if (ref) ref->ContinueClicked.Invoke();
                 return true;
             });
             // The fallback shows the settings again, so the back key can reopen what it has
             // closed.
             s.backKey->SetFallback([ref] {
                 if (ref) ref->Show();
             });
             settings->Show();
         }},
        {"particles",
         [](GallerySamples& s) {
             // A gold counter in the corner that the coins fly to, a burst every second.
             GameObject* pill =
                 UiKit::Node("GoldCounter", s.Root(), {0, 1}, {0, 1}, {0, 1}, {28, -28}, {230, 84});
             UiKit::AddImage(*pill, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 40, 3));
             GameObject* icon = UiKit::Node("Icon", pill->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                            {10, 0}, {64, 64});
             UiKit::AddImage(*icon, meta::Icons::Find("Gold"));
             GameObject* countGo = UiKit::Node("Count", pill->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                               {34, 0}, {-98, -16});
             engine::ui::Text* count = UiKit::AddLabel(*countGo, "120", ScreenStyle::kHeadingSize, true);
             foundation::FlyingUIParticle* effect =
                 FlyingParticleLook::Build(s.Root(), meta::Icons::Find("Gold"));
             engine::Ref<foundation::FlyingUIParticle> fx(effect);
             engine::Ref<engine::ui::Text> text(count);
             engine::Ref<GameObject> target(icon);
             // Both ends are worked out anew for each burst, so the coins follow the icon if the
             // layout moves. The icon's position is used beside a window point without conversion,
             // so the two have to share one coordinate space. Nothing is played once the effect or
             // the icon is gone.
             auto burst = [fx, text, target](const int64_t&) {
                 if (!fx || !target) return;
                 const engine::Vector3 to = target->GetTransform().Position();
                 const Vector2 from = ScreenPoint(0.5f, 0.45f);
                 auto stream = fx->Play(from, {to.x, to.y}, 12);
                 // The value from the stream is added to the fixed 120, so 12 shows as 132. The
                 // total is not carried over, and the next burst counts from 120 again. The
                 // subscription is tied to the effect, since the stream comes from it.
                 engine::rx::AddTo(stream.Subscribe([text](const int& n) {
                     if (text) text->SetText(std::to_string(120 + n));
                 }),
                                   *fx);
             };
             // The first burst comes at 0.3 s, then the interval adds one at 1.5 s, 3 s and so on.
             engine::rx::AddTo(engine::rx::Timer(0.3f).Subscribe(burst), s);
             engine::rx::AddTo(engine::rx::Interval(1.5f).Subscribe(burst), s);
         }},
        {"game-screen", [](GallerySamples& s) { InLevelScreen(s); }},
        {"win",
         [](GallerySamples& s) {
             WinScreen* win = LevelDialogLooks::BuildWin(s.Root());
             // The record is assigned before Show, so the dialog already has its data when its
             // OnShown runs.
             win->Assign(SampleLevelEnd(true));
             win->Show();
             // Two stars of three and most of the level collected.
             win->GetParts().stars[0]->Show();
             win->GetParts().stars[1]->Show();
             win->GetParts().progress->DisplayProgress(0.7f);
         }},
        {"lose",
         [](GallerySamples& s) {
             LoseScreen* lose = LevelDialogLooks::BuildLose(s.Root());
             lose->ShowAdsIcon(true);
             lose->Assign(SampleLevelEnd(false));
             lose->Show();
         }},
        {"revive",
         [](GallerySamples& s) {
             ReviveScreen* revive = LevelDialogLooks::BuildRevive(s.Root());
             revive->SetCanPay(true);
             // Assigning starts the countdown, not showing. How much of the bar a picture has left
             // therefore depends on how long after this line it is taken.
             revive->Assign(level::ReviveData(true, 30, 20));
             revive->Show();
         }},
        {"loading",
         [](GallerySamples&) {
             LoadingScreen* loading = LoadingLooks::BuildLoadingScreen();
             // A process that stands at 64 %.
             loading->Show(engine::rx::Observable<float>([](const engine::rx::ObserverPtr<float>& o) {
                 // One value and no completion: the screen gets its progress but no sign of an
                 // end, and so stays up. Nothing is held for the subscriber, hence the empty
                 // disposable.
                 o->OnNext(0.64f);
                 return engine::rx::Disposable::Empty();
             }));
         }},
        {"curtain", [](GallerySamples&) { LoadingLooks::BuildCurtain()->Show(); }},
        {"main-menu", [](GallerySamples& s) { MenuSample(s, false); }},
        {"wheel-of-luck",
         [](GallerySamples& s) {
             // A ready spin opens the wheel by itself.
             MenuSample(s, true);
         }},
        {"wheel-spin",
         [](GallerySamples& s) {
             MainMenuUI* menu = MenuSample(s, true).Menu();
             engine::Ref<MainMenuUI> ref(menu);
             // The short delay lets the ready wheel open by itself before the spin is asked for.
             // The Ref is tested because the menu may be gone when the timer fires.
             engine::rx::AddTo(engine::rx::Timer(0.2f).Subscribe([ref](const int64_t&) {
                 if (ref) ref->OnWheelOfLuckSpinClicked().Forget();
             }),
                               s);
         }},
        {"shop",
         [](GallerySamples& s) {
             MainMenuUI* menu = MenuSample(s, false).Menu();
             engine::Ref<MainMenuUI> ref(menu);
             // Waits for the next frame so that the menu, built just now, gets its start before
             // the shop is shown over it.
             engine::rx::AddTo(engine::rx::NextFrame().Subscribe([ref](const int64_t&) {
                 if (ref) ref->GetDef().shopScreen->Show();
             }),
                               s);
         }},
        {"offers",
         [](GallerySamples& s) {
             OffersScreen* offers = MenuSample(s, false).Offers();
             engine::Ref<OffersScreen> ref(offers);
             engine::rx::AddTo(engine::rx::NextFrame().Subscribe([ref](const int64_t&) {
                 if (ref) ref->Show();
             }),
                               s);
         }},
        {"swipe-tutorial", [](GallerySamples& s) { TutorialLooks::BuildSwipe(s.Root())->Show(); }},
        {"death-tutorial", [](GallerySamples& s) { TutorialLooks::BuildDeath(s.Root())->Show(); }},
        // The developer screens.
        {"cheat-menu",
         [](GallerySamples& s) {
             CheatMenu* menu = CheatMenuLook::Build();
             // The menu gets the samples' own controller, so its booster cheats act on the sample
             // boosters.
             menu->Boosters()->SetBoosters(s.boosters);
             menu->Show();
         }},
        {"vibration", [](GallerySamples&) { VibrationScreenLook::Build()->Show(); }},
    };
    return entries;
}

// The chosen name is read when the scene is built, not when the builder is registered, so one
// registration serves every name. Each load makes its own set of samples. A name with no entry
// would leave just the camera and an empty canvas, which Open prevents by checking first.
void BuildGalleryScene(engine::Scene&) {
    GallerySamples& samples = MakeSamples();
    for (const auto& [name, build] : Entries())
        if (name == Chosen()) build(samples);
}

// The order matters. The Db with memory storage is put in place before anything asks for records,
// and it is initialised before SampleRecords writes to it. The ads' rules and the records are both
// ready before the scene loads, because its builder reads them. The content still comes from the
// usual content service; only the storage is replaced.
engine::tasks::Task<void> Run() {
    data::Db::SetInstance(std::make_unique<data::Db>(std::make_shared<MemoryStorage>(),
                                                     data::DataServiceFactory::ContentService()));
    engine::tasks::Task<void> init = data::Db::Instance().Initialize();
    co_await init;
    // The ads' rules, as the first scene reads them: the wheel asks whether a spin ad may be offered.
    auto ads = services::AdsConfig::Load();
    services::Ads::SetConfig(co_await ads);
    SampleRecords();
    engine::Engine::Current().Scenes().LoadScene(ScreenGallery::kSceneName);
}

}  // namespace

// Returns copies in the table's order, so a caller may keep or change the list freely.
std::vector<std::string> ScreenGallery::Names() {
    std::vector<std::string> names;
    for (const auto& [name, build] : Entries()) names.push_back(name);
    return names;
}

bool ScreenGallery::Open(const std::string& name) {
    // Handled before the entries are looked at, so an entry with this name could not be opened. No
    // data or scene is set up on this path.
    if (name == kList) {
        for (const std::string& n : Names()) std::printf("%s\n", n.c_str());
        // Flushed before the quit is requested, so that the names reach a pipe or a file as well
        // as a terminal.
        std::fflush(stdout);
        engine::Application::Quit();
        return true;
    }
    bool known = false;
    for (const std::string& n : Names()) known = known || n == name;
    if (!known) return false;
    // Set once the name is known to be good and before Run starts, since the scene's builder
    // compares the entries with it.
    Chosen() = name;
    // The config types have to be registered before MakeSamples calls LoadAll, which happens when
    // the scene is built.
    meta::MetaConfigs::RegisterTypes();
    auto& scenes = engine::Engine::Current().Scenes();
    // The check lets Open be called again in the same process without registering the scene twice.
    if (!scenes.HasBuilder(kSceneName)) scenes.Register(kSceneName, BuildGalleryScene);
    // The run goes on by itself, so true means that the name was accepted, not that the screen is
    // up. A failure during loading does not come back through this result.
    Run().Forget();
    return true;
}

}  // namespace game::screens
