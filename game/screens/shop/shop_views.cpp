// The shop's and the offers' entries and screens.
#include "game/screens/shop/shop_views.h"

#include <fmt/format.h>

#include "engine/rx/frame_streams.h"
#include "game/data/date_time_ticks.h"
#include "game/data/db.h"
#include "game/foundation/timer_extension.h"
#include "game/meta/resource_reward.h"
#include "game/meta/resources_list_reward.h"
#include "game/meta/showable.h"
#include "game/screens/ui_analytics.h"

namespace game::screens {

namespace {

// Fills shop entries and offers from shop items and passes their purchases on to the shop. A
// screen assigns an item to each entry, whose OnAssign draws price and rewards; a press comes back
// through Clicked with the entry's current item, and the screen calls BuyItem. ShopScreen creates
// its entries from templates, while OffersScreen fills views it was given and runs the countdown,
// whose end time is kept in the user's data. Packs finish drawing after an asynchronous icon load,
// so the item is checked again afterwards.
meta::Icon IconOf(const meta::ResourcesViewDataConfig* view, const std::string& id) {
    return view && view->Has(id) ? view->GetViewData(id).GetIconNow() : nullptr;
}

// Null for a missing reward or one of another kind; callers take that to mean there are no packs
// to list.
const meta::ResourcesListReward* AsList(const meta::IShopItem& item) {
    std::shared_ptr<meta::IReward> reward = item.Reward();
    return dynamic_cast<const meta::ResourcesListReward*>(reward.get());
}

}  // namespace

bool SpritePair::TryGetOther(const Sprite& sprite, Sprite& other) const {
    // An empty sprite is refused first, or it would match an unset half of the pair. When nothing
    // matches, other is left as it was.
    if (sprite && sprite == FirstSprite) {
        other = SecondSprite;
        return true;
    }
    if (sprite && sprite == SecondSprite) {
        other = FirstSprite;
        return true;
    }
    return false;
}

std::string PriceText(const meta::IPrice& price) {
    return fmt::format("{}", price.Amount());
}

void ShowPrice(const meta::IPrice& price, engine::ui::Text* text, engine::ui::Image* icon,
               const meta::ResourcesViewDataConfig* view) {
    // Each widget is optional. With no view data, or none for this currency, the icon is cleared
    // instead of keeping an earlier item's.
    if (text) text->SetText(PriceText(price));
    if (icon) icon->SetSprite(IconOf(view, price.CurrencyID()));
}

// Picks what the main slot shows. A single resource gives its icon and its own info text; a list
// gives its first pack, so 500 of a resource followed by others reads "500". Null, an empty list
// or another kind of reward gives the empty showable. The result carries its own icon and text, so
// callers may pass a pointer from a temporary.
std::shared_ptr<const meta::IShowable> RewardShowable(const meta::IReward* reward,
                                                      const meta::ResourcesViewDataConfig* view) {
    if (auto* single = dynamic_cast<const meta::ResourceReward*>(reward)) {
        const std::string& id = single->Pack().Resource().ID();
        return std::make_shared<meta::Showable>(IconOf(view, id), single->GetInfo(std::any{}));
    }
    if (auto* list = dynamic_cast<const meta::ResourcesListReward*>(reward); list && !list->Packs().empty()) {
        const meta::ResourcePack& first = list->Packs().front();
        return std::make_shared<meta::Showable>(IconOf(view, first.Resource().ID()),
                                                std::to_string(first.Count()));
    }
    return meta::Showable::Empty();
}

void ShopEntryView::SetButton(AnimatedButton* button) {
    // Each call adds a handler and removes none, so a button should be set once per entry.
    _button = button;
    if (!button) return;
    engine::Ref<ShopEntryView> self(this);
    button->onClick.Add([self] {
        // Data is read at the moment of the press, so an entry that was given another item reports
        // the new one.
        if (self) self->Clicked(self->Data());
    });
}

void ShopItemView::SetParts(Parts parts, std::shared_ptr<meta::ResourcesViewDataConfig> viewData) {
    _parts = std::move(parts);
    _viewData = std::move(viewData);
    SetButton(_parts.button.Get());
}

void ShopItemView::OnAssign(const ShopItemPtr& item) {
    // A null item leaves the previous drawing in place.
    if (!item) return;
    if (ShowerView* main = _parts.mainReward.Get())
        main->Show(RewardShowable(item->Reward().get(), _viewData.get()));
    ShowPrice(item->Price(), _parts.priceInfo.Get(), _parts.priceIcon.Get(), _viewData.get());
}

// Despite its name it changes nothing: it returns the object that holds a slot set, taken from the
// parent of the first slot still present, or null if there is none. It relies on a set's slots
// sharing one parent.
engine::GameObject* ShopItemPackView::SetParent(const std::vector<engine::Ref<ShowerView>>& views) {
    for (const auto& view : views)
        if (view)
            if (engine::Transform* parent = view->GetTransform().Parent()) return &parent->GetGameObject();
    return nullptr;
}

void ShopItemPackView::SetParts(Parts parts, std::shared_ptr<meta::ResourcesViewDataConfig> viewData) {
    _parts = std::move(parts);
    _viewData = std::move(viewData);
    SetButton(_parts.button.Get());
    // No set shows until an item is assigned and its packs are counted.
    for (const auto* set : {&_parts.threeVariant, &_parts.fourVariant, &_parts.fiveVariant})
        if (engine::GameObject* parent = SetParent(*set)) parent->SetActive(false);
}

void ShopItemPackView::OnAssign(const ShopItemPtr& item) {
    // The task is not awaited, so OnAssign can return before the pack is fully drawn.
    if (item) AssignAsync(item).Forget();
}

// The item is taken by value so that it stays alive across the wait. Main reward and name are
// drawn at once; background, price and the other rewards follow when the icon arrives.
engine::tasks::Task<void> ShopItemPackView::AssignAsync(ShopItemPtr item) {
    const meta::ResourcesListReward* rewards = AsList(*item);
    if (ShowerView* main = _parts.mainReward.Get())
        main->Show(RewardShowable(item->Reward().get(), _viewData.get()));
    if (engine::ui::Text* name = _parts.packName.Get()) name->SetText(item->ViewData().GetInfo(std::any{}));
    engine::Ref<ShopItemPackView> self(this);
    auto iconTask = item->ViewData().GetIcon();
    meta::Icon icon = co_await iconTask;
    // self is tested first because Data may be read only while the view exists. Without the item
    // check, a slow icon for an earlier item could overwrite a later one.
    if (!self || self->Data() != item) co_return;  // gone, or given another item meanwhile
    engine::ui::Image* background = _parts.background.Get();
    if (background && icon) background->SetSprite(icon);
    // Comes after the background is set, because the plate's sprite is looked up from the
    // background actually in use, whether the loaded icon or the built one.
    if (engine::ui::Image* plate = _parts.priceBackground.Get();
        plate && background && _buttonBackgroundGetter)
        plate->SetSprite(_buttonBackgroundGetter(background->GetSprite()));
    ShowPrice(item->Price(), _parts.priceInfo.Get(), _parts.priceIcon.Get(), _viewData.get());
    std::vector<meta::ResourcePack> packs;
    // The first pack is already in the main slot, so only the rest go into the row. A list of five
    // leaves four; one pack, or a reward that is not a list, leaves none.
    if (rewards && rewards->Packs().size() > 1)
        packs.assign(rewards->Packs().begin() + 1, rewards->Packs().end());
    // Clears the set of an earlier item before another is chosen.
    for (const auto* set : {&_parts.threeVariant, &_parts.fourVariant, &_parts.fiveVariant})
        if (engine::GameObject* parent = SetParent(*set)) parent->SetActive(false);
    _shownVariant = 0;
    // Up to three share the first set, with spare slots hidden; zero also lands here and shows no
    // slots. Four and five have sets of their own. Six or more match no branch, so no set is shown
    // and _shownVariant stays 0.
    if (packs.size() <= 3) {
        _shownVariant = 3;
        ShowRewards(_parts.threeVariant, packs);
    } else if (packs.size() == 5) {
        _shownVariant = 5;
        ShowRewards(_parts.fiveVariant, packs);
    } else if (packs.size() == 4) {
        _shownVariant = 4;
        ShowRewards(_parts.fourVariant, packs);
    }
}

void ShopItemPackView::ShowRewards(const std::vector<engine::Ref<ShowerView>>& views,
                                   const std::vector<meta::ResourcePack>& packs) {
    // The set was switched off with its siblings, so its parent must come back on for the slots to
    // be seen.
    if (engine::GameObject* parent = SetParent(views)) parent->SetActive(true);
    for (size_t i = 0; i < views.size(); ++i) {
        ShowerView* view = views[i].Get();
        if (!view) continue;
        // Two packs in the set of three fill slots 0 and 1, as "x5" for a count of 5, and hide
        // slot 2.
        if (i < packs.size())
            view->Show(std::make_shared<meta::Showable>(IconOf(_viewData.get(), packs[i].Resource().ID()),
                                                        fmt::format("x{}", packs[i].Count())));
        else
            view->Hide();
    }
}

void ShopScreen::SetParts(Parts parts) {
    _parts = std::move(parts);
    engine::Ref<ShopScreen> self(this);
    if (AnimatedButton* close = _parts.closeButton.Get())
        close->onClick.Add([self] {
            if (self) self->CloseClicked();
        });
}

void ShopScreen::OnAssign(const engine::Ref<meta::Shop>& shop) {
    meta::Shop* s = shop.Get();
    engine::ui::RectNode* container = _parts.container.Get();
    // Entries are made once. After the first successful fill, another assignment changes nothing;
    // one that came without a shop, catalogue or container can still be followed by a working one.
    if (!s || !s->Catalogue() || !container || !_entries.empty()) return;
    engine::Ref<ShopScreen> self(this);
    for (const ShopItemPtr& item : s->Catalogue()->Items()) {
        // A single resource gets the small item template. Anything else, a missing reward
        // included, gets the pack.
        const bool single = dynamic_cast<const meta::ResourceReward*>(item->Reward().get()) != nullptr;
        ShopEntryView* entry = nullptr;
        if (single) {
            entry = &foundation::InstantiateComponent<ShopItemView>(_parts.itemTemplate,
                                                                    &container->GetTransform());
        } else {
            auto& pack = foundation::InstantiateComponent<ShopItemPackView>(_parts.packTemplate,
                                                                            &container->GetTransform());
            // Has to precede Assign below, which starts the drawing that asks for the plate's
            // sprite.
            pack.SetButtonBackgroundGetter(
                [self](const Sprite& sprite) { return self ? self->GetOtherSprite(sprite) : nullptr; });
            entry = &pack;
        }
        entry->Clicked.Add([self](const ShopItemPtr& clicked) {
            if (self) self->OnViewClicked(clicked);
        });
        entry->Assign(item);
        entry->Show();
        _entries.emplace_back(entry);
    }
}

void ShopScreen::OnShown() {
    // The items hear of each showing of the screen, not only the first.
    if (meta::Shop* shop = Data().Get(); shop && shop->Catalogue())
        for (const ShopItemPtr& item : shop->Catalogue()->Items()) item->OnShown();
    UIAnalytics::LogScreenOpened(*this);
}

void ShopScreen::OnViewClicked(const ShopItemPtr& item) {
    // The shop stays open during the purchase, unlike the offers screen, which hides itself first.
    if (meta::Shop* shop = Data().Get(); shop && item) shop->BuyItem(*item);
}

Sprite ShopScreen::GetOtherSprite(const Sprite& sprite) const {
    Sprite other;
    // The first pair that contains the sprite wins. Without a match the result is null, which
    // leaves the pack's price plate without a sprite.
    for (const SpritePair& pair : _parts.packBackgrounds)
        if (pair.TryGetOther(sprite, other)) return other;
    return nullptr;
}

void OfferView::SetParts(Parts parts, std::shared_ptr<meta::ResourcesViewDataConfig> viewData) {
    _parts = std::move(parts);
    _viewData = std::move(viewData);
    SetButton(_parts.button.Get());
}

void OfferView::OnAssign(const ShopItemPtr& item) {
    if (!item) return;
    ShowPrice(item->Price(), _parts.priceInfo.Get(), _parts.priceIcon.Get(), _viewData.get());
    const meta::ResourcesListReward* reward = AsList(*item);
    // Gives the reference below something to bind to when the reward is not a list.
    const std::vector<meta::ResourcePack> none;
    const std::vector<meta::ResourcePack>& packs = reward ? reward->Packs() : none;
    // Runs over the slots, not the packs, so packs beyond the last slot are not drawn and spare
    // slots get hidden. An empty list hides the first slot too.
    for (size_t i = 0; i < _parts.rewardViews.size(); ++i) {
        ShowerView* view = _parts.rewardViews[i].Get();
        if (!view) continue;
        if (i >= packs.size()) {
            // An offer of one resource still shows it in the first slot.
            if (i == 0 && !reward)
                view->Show(RewardShowable(item->Reward().get(), _viewData.get()));
            else
                view->Hide();
            continue;
        }
        meta::Icon icon = IconOf(_viewData.get(), packs[i].Resource().ID());
        // The first slot shows a bare count and the plain icon. The others show "x" before the
        // count and may swap the icon through the converter, so packs of 100 and 3 read "100" and
        // "x3".
        if (i == 0) {
            view->Show(std::make_shared<meta::Showable>(icon, std::to_string(packs[i].Count())));
        } else {
            view->Show(std::make_shared<meta::Showable>(_iconConverter ? _iconConverter(icon) : icon,
                                                        fmt::format("x{}", packs[i].Count())));
        }
    }
}

void OffersScreen::Initialize() {
    if (_isInitialized) return;
    // Raised before the checks below, so a call that finds no shop, no offers or no user is not
    // repeated later.
    _isInitialized = true;
    _iconsData = _parts.altIcons;
    meta::Shop* shop = meta::Shop::Instance();
    _shop = shop;
    _user = data::Db::Instance().User();
    if (!shop || !shop->Catalogue() || shop->Catalogue()->Offers().empty() || !_user) return;
    const std::vector<ShopItemPtr> offers = shop->Catalogue()->Offers();
    // The last offer in the catalogue is the big one, and the first three fill the small views:
    // with four offers, 0 to 2 are small and 3 is big.
    _mainBigOffer = offers.back();

    engine::Ref<OffersScreen> self(this);
    if (AnimatedButton* buyAll = _parts.buyAllButton.Get())
        buyAll->onClick.Add([self] {
            if (self) self->BuyAllOfferClicked();
        });
    if (AnimatedButton* close = _parts.closeButton.Get())
        close->onClick.Add([self] {
            if (self) self->Hide();
        });
    // Hooked before the timer is started below. Each time the countdown ends, a new round of
    // offers begins.
    _timer.Completed.Add([self] {
        if (self) self->RestartTimer();
    });
    // The external button is optional. It opens this screen and can carry the remaining time on
    // its own text.
    if (AnimatedButton* external = _parts.externalButton.Get()) {
        if (engine::ui::Text* text = _parts.timerOnButton.Get())
            _buttonText =
                foundation::TimerExtension::BindWithText(_timer, *text, [](foundation::TimeSpan left) {
                    return foundation::TimerExtension::ToStringTotalHours(left);
                });
        external->onClick.Add([self] {
            if (self) self->Show();
        });
    }

    const int64_t now = shop->TimeService() ? shop->TimeService()->Now() : data::DateTimeTicks::LocalNow();
    // End time and now are counts in the unit of TimeSpan. An end of 1500 at 1200 leaves 300 to
    // run; an end of 1000 gives -200 and starts a new round.
    const foundation::TimeSpan left(_user->OfferEndTime() - now);
    if (left.count() <= 0)
        RestartTimer();
    else
        _timer.Start(left);

    if (engine::ui::Text* price = _parts.mainOfferPrice.Get())
        price->SetText(PriceText(_mainBigOffer->Price()));
    if (engine::ui::Text* old = _parts.mainOfferOldPrice.Get())
        old->SetText(_mainBigOffer->Price().ToStringWithDiscount(kOldPriceDiscount));
    for (size_t i = 0; i < _parts.views.size() && i < 3 && i < offers.size(); ++i) {
        OfferView* view = _parts.views[i].Get();
        if (!view) continue;
        // Set before Assign, because OnAssign already uses the converter for the extra slots.
        view->SetIconConverter(
            [self](const Sprite& sprite) { return self ? self->GetAltIcon(sprite) : sprite; });
        view->Assign(offers[i]);
        view->Clicked.Add([self](const ShopItemPtr& item) {
            if (self) self->OnViewClicked(item);
        });
    }

    std::shared_ptr<data::ShopItemData> record =
        shop->DataStorage() ? shop->DataStorage()->GetItemData(_mainBigOffer->ID()) : nullptr;
    // Either sign of a purchase is enough, a count or a purchase time.
    const bool bought = record && (record->PurchaseCount() > 0 || record->LastPurchase() > 0);
    // Opens by itself only in session number 2, and only if the big offer has a record showing
    // neither a purchase nor an earlier showing. Without a record it stays closed.
    if (data::Db::Instance().Session().Number() == 2 && record && !bought && record->LastShow() <= 0) Show();
}

void OffersScreen::RestartTimer() {
    meta::Shop* shop = _shop.Get();
    if (!shop || !shop->Catalogue() || !_user) return;
    const foundation::TimeSpan duration = shop->Catalogue()->OffersDuration();
    const int64_t now = shop->TimeService() ? shop->TimeService()->Now() : data::DateTimeTicks::LocalNow();
    // The new end is stored before the timer runs, so a later start of the game continues this
    // round instead of beginning another.
    _user->SetOfferEndTime(now + duration.count());
    (void)data::Db::Instance().Save();
    // A restart still waiting for its frame is dropped, so two calls in one frame start the timer
    // once.
    if (_restart) _restart->Dispose();
    engine::Ref<OffersScreen> self(this);
    // This method also runs from the timer's own Completed event; waiting a frame avoids starting
    // the timer again from inside that call.
    _restart = engine::rx::NextFrame().Subscribe([self, duration](const int64_t&) {
        if (self) self->_timer.Start(duration);
    });
}

std::string OffersScreen::HeaderText(foundation::TimeSpan left) {
    // A whole day left reads in days, so 24 hours is "1d 0h", never "0h 0m".
    return left >= std::chrono::hours(24) ? foundation::TimerExtension::ToStringDaysAndHours(left)
                                          : foundation::TimerExtension::ToStringHoursAndMinutes(left);
}

void OffersScreen::DisplayTimer(foundation::TimeSpan left) {
    if (engine::ui::Text* header = _parts.timerOnHeader.Get()) header->SetText(HeaderText(left));
}

void OffersScreen::OnShown() {
    UIAnalytics::LogScreenOpened(*this);
    // Prevents a second subscription if the screen is shown twice without being hidden, since only
    // one handler id is kept for removal.
    if (!_displaying) {
        engine::Ref<OffersScreen> self(this);
        _displayHandler = _timer.Update.Add([self](foundation::TimeSpan left) {
            if (self) self->DisplayTimer(left);
        });
        _displaying = true;
    }
    // Draws the header at once instead of leaving old text until the timer's next update.
    DisplayTimer(_timer.TimeLeft());
    if (_mainBigOffer) _mainBigOffer->OnShown();
    for (const auto& view : _parts.views)
        if (view && view->Data()) view->Data()->OnShown();
}

void OffersScreen::OnHiden() {
    if (!_displaying) return;
    // Only the header stops following. The timer runs on, so a round can end and restart while the
    // screen is hidden.
    _timer.Update.Remove(_displayHandler);
    _displaying = false;
}

void OffersScreen::OnViewClicked(const ShopItemPtr& item) {
    // The screen hides before the purchase starts, so whatever the purchase opens does not compete
    // with it.
    Hide();
    if (meta::Shop* shop = _shop.Get(); shop && item) shop->BuyItem(*item);
}

void OffersScreen::BuyAllOfferClicked() {
    Hide();
    // Buys the big offer as one item; the small offers are not bought one by one.
    if (meta::Shop* shop = _shop.Get(); shop && _mainBigOffer) shop->BuyItem(*_mainBigOffer);
}

Sprite OffersScreen::GetAltIcon(const Sprite& sprite) const {
    for (const auto& [key, value] : _iconsData)
        if (key == sprite) return value;
    return sprite;  // no pair: the plain icon
}

void OffersScreen::OnDestroy() {
    // The timer is stopped first. The text binding and the pending restart exist only if they were
    // set up, hence the checks.
    _timer.Stop();
    if (_buttonText) _buttonText->Dispose();
    if (_restart) _restart->Dispose();
}

}  // namespace game::screens
