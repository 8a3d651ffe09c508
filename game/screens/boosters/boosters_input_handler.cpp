// Taps on the booster row, the booster dialog's choices, and the use of a booster once it arrives.
#include "game/screens/boosters/boosters_input_handler.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "game/meta/boosters/boosters_extensions.h"

namespace game::screens {

// Fills the same four services that SetServices takes by hand. The methods below check for the
// ones they need, so a missing service makes a tap do less rather than crash.
void BoostersInputHandler::Inject(engine::di::Injector& in) {
    in(_boostersController);
    in(_boostersShop);
    in(_boostersViewData);
    in(_boostersPricing);
}

void BoostersInputHandler::SetServices(std::shared_ptr<meta::BoostersController> controller,
                                       std::shared_ptr<meta::BoostersShop> shop,
                                       std::shared_ptr<meta::BoostersViewDataConfig> viewData,
                                       std::shared_ptr<meta::BoostersPricing> pricing) {
    _boostersController = std::move(controller);
    _boostersShop = std::move(shop);
    _boostersViewData = std::move(viewData);
    _boostersPricing = std::move(pricing);
}

void BoostersInputHandler::SetDef(Def def) {
    // Calling this again first removes the earlier hooks, otherwise one tap would be handled
    // twice. An unhook reaches into its owner through a raw pointer or reference, so it runs only
    // while the owner's handle still holds.
    for (auto& [owner, unhook] : _unhooks)
        if (owner) unhook();
    _unhooks.clear();
    _def = std::move(def);
    engine::Ref<BoostersInputHandler> self(this);
    // Each listener holds this handler by handle and is removed when it goes.
    auto listen = [&](engine::Object& owner, engine::Event<>& event, void (BoostersInputHandler::*fn)()) {
        const auto id = event.Add([self, fn] {
            if (BoostersInputHandler* h = self.Get()) (h->*fn)();
        });
        _unhooks.emplace_back(engine::Ref<engine::Object>(&owner), [&event, id] { event.Remove(id); });
    };
    if (BoostersPanelView* panel = _def.boostersPanel.Get()) {
        // This event carries the booster, so it cannot go through listen, which takes events
        // without arguments.
        const auto id = panel->BoosterClicked.Add([self](const std::shared_ptr<meta::IReadOnlyBooster>& b) {
            if (BoostersInputHandler* h = self.Get()) h->OnBoosterClicked(b);
        });
        _unhooks.emplace_back(engine::Ref<engine::Object>(panel),
                              [panel, id] { panel->BoosterClicked.Remove(id); });
    }
    if (BuyBoosterScreen* screen = _def.buyBoosterScreen.Get()) {
        listen(*screen, screen->CloseClicked, &BoostersInputHandler::OnClose);
        listen(*screen, screen->PayGoldClicked, &BoostersInputHandler::OnBuyBoosterForGoldClicked);
        listen(*screen, screen->ClaimFreeClicked, &BoostersInputHandler::OnClaimFreeBoosterClicked);
        const auto ads = screen->WatchAdsClicked.Add([self] {
            // An event listener cannot await, so the task is let go here and reports its outcome
            // through the screens.
            if (BoostersInputHandler* h = self.Get()) h->OnGetBoosterForAdsClicked().Forget();
        });
        _unhooks.emplace_back(engine::Ref<engine::Object>(screen),
                              [screen, ads] { screen->WatchAdsClicked.Remove(ads); });
        // However the dialog goes, a booster obtained later is never spent by itself.
        listen(*screen, screen->Hiden, &BoostersInputHandler::CancelWait);
    }
}

// The wait hangs on the controller, which may outlive this handler, so it is removed separately
// from the hooks on the panel and the dialog.
void BoostersInputHandler::OnDestroy() {
    CancelWait();
    for (auto& [owner, unhook] : _unhooks)
        if (owner) unhook();
    _unhooks.clear();
}

void BoostersInputHandler::OnBoosterClicked(const std::shared_ptr<meta::IReadOnlyBooster>& booster) {
    if (!booster || !_boostersController) return;
    if (booster->IsLocked().Value() || booster->IsActive().Value() || !booster->IsAvailable().Value()) return;
    // The dialog's buttons carry no booster, so they act on this one. It is set before the dialog
    // can open.
    _cachedBooster = booster;
    // Using it is tried first, and only Absent leads to the dialog. Any other result ends the tap
    // here, with no wait started.
    if (meta::BoostersExtensions::UseBooster(*_boostersController, *booster) !=
        meta::BoosterUseResult::Absent)
        return;  // used, or held back by another
    ShowDialog(booster, false, false);
    if (_boostersShop) _boostersShop->Ads().OnShown();
    WaitForCachedBooster();
}

// Expects a booster that is not null, which both callers check. isFree marks the free claim and
// isNew a booster that has just unlocked.
void BoostersInputHandler::ShowDialog(const std::shared_ptr<meta::IReadOnlyBooster>& booster, bool isFree,
                                      bool isNew) {
    BuyBoosterScreen* screen = _def.buyBoosterScreen.Get();
    if (!screen || !_boostersViewData) return;
    // The price may be null when there is no pricing service or no entry for the booster. That is
    // logged as an error only for a paid dialog, since a free claim needs no price.
    const meta::ResourcePack* price = _boostersPricing ? _boostersPricing->GetPrice(*booster) : nullptr;
    if (!price && !isFree)
        engine::Debug::LogErrorFormat(
            "[VIEW]: The booster {} has no price in {}; it can only be won with an ad", booster->ID(),
            meta::BoostersPricing::PATH);
    screen->Assign(meta::BoosterProduct(booster, price ? price->Count() : 0,
                                        _boostersViewData->GetViewData(*booster), isFree, isNew));
    // Without a price the product was given 0, so the pay button is hidden to keep 0 from being
    // offered as a price. This follows Assign so that it has the last word on the button.
    if (!price)
        if (engine::ui::Button* pay = screen->GetParts().payGoldButton.Get())
            pay->GetGameObject().SetActive(false);
    screen->Show();
}

void BoostersInputHandler::WaitForCachedBooster() {
    // Ends any earlier wait first, so at most one listener is there to use a booster.
    CancelWait();
    if (!_boostersController) return;
    // The listener keeps its own copy, so a later change of _cachedBooster does not alter which
    // booster this wait is for.
    std::shared_ptr<meta::IReadOnlyBooster> booster = _cachedBooster;
    std::weak_ptr<meta::BoostersController> controller = _boostersController;
    engine::Ref<BoostersInputHandler> self(this);
    const auto id = _boostersController->BoosterCountChanged.Add(
        [self, booster](const meta::BoostersController::BoosterCountChangeData& data) {
            BoostersInputHandler* h = self.Get();
            // Changes of other boosters and counts of 0 leave the wait running. A change from 0 to
            // 1 of the awaited booster ends it and goes on to the use.
            if (!h || data.Booster != booster || data.CurrentCount <= 0) return;
            // The wait serves once: it is removed before the use is scheduled, so the drop in
            // count that the use causes cannot start another.
            h->CancelWait();
            // Used on the next frame, once the purchase has settled; never after this handler is gone.
            std::weak_ptr<meta::BoostersController> c = h->_boostersController;
            engine::rx::AddTo(engine::rx::NextFrame().Subscribe([c, booster](const int64_t&) {
                if (auto controller = c.lock()) meta::BoostersExtensions::UseBooster(*controller, *booster);
            }),
                              *h);
        });
    // Holding this object is what IsWaitingForBooster reports. It keeps only a weak pointer to the
    // controller, so cancelling after the controller is gone does nothing.
    _boosterUseCancelation = engine::rx::Disposable::Create([controller, id] {
        if (auto c = controller.lock()) c->BoosterCountChanged.Remove(id);
    });
}

void BoostersInputHandler::CancelWait() {
    if (!_boosterUseCancelation) return;
    // The member is emptied before Dispose runs, so a second call, such as one from the dialog's
    // Hiden event, finds no wait and returns.
    engine::rx::DisposablePtr wait = std::move(_boosterUseCancelation);
    _boosterUseCancelation = nullptr;
    wait->Dispose();
}

void BoostersInputHandler::OnClose() {
    if (BuyBoosterScreen* screen = _def.buyBoosterScreen.Get()) screen->Hide();
    // Hiding may already have cancelled the wait through Hiden; doing it here as well covers a
    // handler with no dialog, and a repeat is harmless.
    CancelWait();
}

void BoostersInputHandler::OnBuyBoosterForGoldClicked() {
    // Gold is refused while an ad is running, so one dialog cannot lead to both a purchase and an
    // ad reward.
    if (_adInFlight || !_boostersShop || !_cachedBooster) return;
    const bool bought = _boostersShop->TryBuy(*_cachedBooster);
    // A purchase that went through has already set off the wait, so hiding does not cancel its use.
    if (BuyBoosterScreen* screen = _def.buyBoosterScreen.Get()) screen->Hide();
    // A failed purchase leaves nothing to wait for. The wait is dropped before the offers open, so
    // a booster obtained there is not used by itself.
    if (!bought) {
        CancelWait();
        ShowOfferScreen();
    }
}

engine::tasks::Task<void> BoostersInputHandler::OnGetBoosterForAdsClicked() {
    if (_adInFlight || !_boostersShop || !_cachedBooster) co_return;
    // Set before the ad starts and cleared once it returns, this blocks a second ad and a gold
    // purchase in between.
    _adInFlight = true;
    engine::Ref<BoostersInputHandler> self(this);
    // A local copy keeps the shop alive across the await, even if the handler and its own pointer
    // are gone by then.
    std::shared_ptr<meta::BoostersShop> shop = _boostersShop;
    shop->Ads().UpdateState();
    engine::tasks::Task<services::AdsDetailedResult> show = shop->TryAddForAds(_cachedBooster);
    const services::AdsDetailedResult result = co_await show;
    // Only the handle from here on: the handler may have gone with its scene during the ad.
    BoostersInputHandler* h = self.Get();
    if (!h) co_return;
    h->_adInFlight = false;
    BuyBoosterScreen* screen = h->_def.buyBoosterScreen.Get();
    // Nothing is used here: the wait started by the tap reacts to the new count. If the dialog was
    // closed during the ad, that wait is gone and the player simply keeps the booster.
    if (result.Success) {
        if (screen) screen->Hide();
        co_return;
    }
    // When no ad could be had, a separate screen says so. When one was skipped or failed, the
    // dialog shows the error itself. In neither case is the dialog hidden here, so the player can
    // try again or pay.
    switch (result.Error) {
        case services::AdsErrorType::Unavailable:
        case services::AdsErrorType::NoInternet:
        case services::AdsErrorType::NotReady:
            if (SimpleView* unavailable = h->_def.unavailableAdsScreen.Get()) unavailable->Show();
            break;
        case services::AdsErrorType::Skip:
        case services::AdsErrorType::ShowFailed:
        case services::AdsErrorType::Error:
            if (screen) screen->ShowError();
            break;
        case services::AdsErrorType::None:
            break;
    }
}

void BoostersInputHandler::OnClaimFreeBoosterClicked() {
    if (!_boostersShop || !_cachedBooster) return;
    // The wait must be in place before the booster is added, or a count change raised during that
    // call would be missed and the claimed booster would not be used.
    WaitForCachedBooster();
    _boostersShop->AddFreeForUnlock(*_cachedBooster);
    if (BuyBoosterScreen* screen = _def.buyBoosterScreen.Get()) screen->Hide();
}

void BoostersInputHandler::OnBoosterJustUnlocked(std::shared_ptr<meta::IReadOnlyBooster> booster) {
    if (!booster || !_boostersController) return;
    // A dialog opened before this one takes its wait with it.
    CancelWait();
    _cachedBooster = booster;
    // With none in hand the dialog offers the free claim, and the booster is added only when the
    // player takes it. With 2 in hand the paid dialog opens instead, and the unlock is registered
    // right away.
    const int count = _boostersController->GetCount(booster->ID());
    if (count > 0 && _boostersShop) {
        _boostersShop->RegisterAsUnlocked(*booster);
        _boostersShop->Ads().OnShown();
    }
    // No wait is started here, so a booster bought from this dialog stays in the player's stock;
    // only the free claim starts one.
    ShowDialog(booster, count <= 0, true);
}

// The offers screen is loaded on first need and kept for later. If the kept view has since been
// destroyed, its handle gives null and it is loaded again.
void BoostersInputHandler::ShowOfferScreen() {
    if (ViewBase* offers = _offersScreen.Get()) {
        offers->MoveToFront();
        offers->Show();
        return;
    }
    engine::ui::RectNode* root = _def.uiRoot.Get();
    // A load already under way will show the screen when it ends, so another failed purchase
    // meanwhile must not create a second copy.
    if (_offersLoading || !root) return;
    _offersLoading = true;
    engine::Ref<BoostersInputHandler> self(this);
    const std::string address = _def.offersScreenAddress;
    engine::Engine::Current()
        .Service<engine::assets::AssetCatalogue>()
        .Instantiate(address, &root->GetTransform())
        .OnCompleted(
            [self, address](const engine::assets::AssetHandle<engine::Ref<engine::GameObject>>& handle) {
                BoostersInputHandler* h = self.Get();
                if (!h) return;
                // Cleared on failure as well as success, so a failed load can be tried again at
                // the next failed purchase.
                h->_offersLoading = false;
                engine::GameObject* go = handle.Succeeded() ? handle.Result().Get() : nullptr;
                ViewBase* view = go ? go->GetComponent<ViewBase>() : nullptr;
                if (!view) {
                    engine::Debug::LogErrorFormat("[VIEW]: The offers screen '{}' did not open: {}", address,
                                                  go ? "its root has no view" : handle.Error());
                    // An object whose root has no view cannot be shown or kept, so it is destroyed
                    // rather than left under the UI root.
                    if (go) engine::Object::Destroy(go);
                    return;
                }
                h->_offersScreen = view;
                view->MoveToFront();
                view->Show();
            });
}

}  // namespace game::screens
