// The booster dialog's contents and buttons.
#include "game/screens/boosters/buy_booster_screen.h"

#include "engine/core/game_object.h"

namespace game::screens {

// Connects the dialog's buttons to its own events and fills its widgets from a product, leaving
// the purchase itself to the events' listeners. SetParts comes first, because OnAssign and
// ShowError write through the parts it stores; each part is tested, so a layout may omit some. The
// product's IsFree decides which buttons are active, and CanClose reads that back from the close
// button instead of keeping a flag.
void BuyBoosterScreen::SetParts(Parts parts) {
    // The old handlers come off while their buttons are still known. Otherwise a replaced button
    // would go on raising the events, and one passed in again would raise its event twice per
    // click.
    for (const Wire& w : _wires)
        if (auto* b = w.button.Get()) b->onClick.Remove(w.id);
    _wires.clear();
    _parts = std::move(parts);
    engine::Ref<BuyBoosterScreen> self(this);
    // The event is given as a member pointer and looked up through self at the click, so a click
    // after the screen is gone does nothing.
    auto wire = [&](const engine::Ref<engine::ui::Button>& button, engine::Event<> BuyBoosterScreen::*event) {
        if (engine::ui::Button* b = button.Get())
            _wires.push_back({button, b->onClick.Add([self, event] {
                                  if (self) (self.Get()->*event).Invoke();
                              })});
    };
    wire(_parts.watchAdsButton, &BuyBoosterScreen::WatchAdsClicked);
    wire(_parts.payGoldButton, &BuyBoosterScreen::PayGoldClicked);
    wire(_parts.claimFreeButton, &BuyBoosterScreen::ClaimFreeClicked);
    wire(_parts.closeButton, &BuyBoosterScreen::CloseClicked);
}

void BuyBoosterScreen::OnDestroy() {
    for (const Wire& w : _wires)
        if (auto* b = w.button.Get()) b->onClick.Remove(w.id);
}

void BuyBoosterScreen::OnAssign(const meta::BoosterProduct& product) {
    const meta::BoosterViewData& view = product.ViewData;
    if (auto* icon = _parts.boosterIcon.Get()) icon->SetSprite(view.GetIcon());
    if (auto* name = _parts.boosterName.Get()) name->SetText(view.Name());
    if (auto* description = _parts.boosterDescription.Get()) description->SetText(view.Description());
    if (auto* price = _parts.boosterPrice.Get()) price->SetText(std::to_string(product.Price));
    if (auto* header = _parts.header.Get()) header->SetText(product.IsNew ? "New booster!" : "");
    auto show = [](const engine::Ref<engine::ui::Button>& b, bool on) {
        if (engine::ui::Button* button = b.Get()) button->GetGameObject().SetActive(on);
    };
    show(_parts.watchAdsButton, !product.IsFree);
    show(_parts.payGoldButton, !product.IsFree);
    show(_parts.closeButton, !product.IsFree);
    show(_parts.claimFreeButton, product.IsFree);
    // An error shown for the previous offer must not stay over the new one.
    if (ViewBase* error = _parts.errorView.Get(); error && error->IsVisible()) error->Hide();
}

void BuyBoosterScreen::OnShown() {
    if (Data().IsNew) _unlockSound.Play();
}

void BuyBoosterScreen::ShowError() {
    if (ViewBase* error = _parts.errorView.Get()) error->Show();
}

bool BuyBoosterScreen::CanClose() const {
    const engine::ui::Button* close = _parts.closeButton.Get();
    return close && close->GetGameObject().ActiveSelf();
}

}  // namespace game::screens
