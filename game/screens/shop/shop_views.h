// The shop and offers screens: every catalogue item as an entry (single resources and packs with three,
// four or five extra slots), and the time-limited offers with the big offer, its crossed-out price and the
// countdown of the offers period. A tap buys through the shop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/foundation/template_instance.h"
#include "game/foundation/timer.h"
#include "game/meta/resource_pack.h"
#include "game/meta/resources_view_data_config.h"
#include "game/meta/shop/i_shop_item.h"
#include "game/meta/shop/shop.h"
#include "game/screens/animations/animated_button.h"
#include "game/screens/look/screen_art.h"
#include "game/screens/views/assignable_view.h"
#include "game/screens/views/shower_view.h"

namespace game::data {
class User;
}

namespace game::screens {

using ShopItemPtr = std::shared_ptr<meta::IShopItem>;
using SpriteGetter = std::function<Sprite(const Sprite&)>;

struct SpritePair {
    Sprite FirstSprite{}, SecondSprite{};
    // The other sprite of the pair holding this one.
    bool TryGetOther(const Sprite& sprite, Sprite& other) const;
};

// The price as the entries print it.
std::string PriceText(const meta::IPrice& price);
// Writes the price and puts its currency's icon beside it.
void ShowPrice(const meta::IPrice& price, engine::ui::Text* text, engine::ui::Image* icon,
               const meta::ResourcesViewDataConfig* view);
// What a reward shows when its configuration gives no icon: the icon of its (first) resource.
std::shared_ptr<const meta::IShowable> RewardShowable(const meta::IReward* reward,
                                                      const meta::ResourcesViewDataConfig* view);

// An entry that raises Clicked with its item.
class ShopEntryView : public AssignableView<ShopItemPtr> {
public:
    void SetButton(AnimatedButton* button);
    engine::Event<const ShopItemPtr&> Clicked;

protected:
    engine::Ref<AnimatedButton> _button;
};

class ShopItemView final : public ShopEntryView {
public:
    struct Parts {
        engine::Ref<ShowerView> mainReward{};
        engine::Ref<engine::ui::Text> priceInfo{};
        engine::Ref<AnimatedButton> button{};
        engine::Ref<engine::ui::Image> priceIcon{};  // the currency's icon
    };
    void SetParts(Parts parts, std::shared_ptr<meta::ResourcesViewDataConfig> viewData);

protected:
    void OnAssign(const ShopItemPtr& item) override;

private:
    Parts _parts;
    std::shared_ptr<meta::ResourcesViewDataConfig> _viewData;
};

class ShopItemPackView final : public ShopEntryView {
public:
    struct Parts {
        engine::Ref<ShowerView> mainReward{};
        // The slot sets; the views of a set share one parent.
        std::vector<engine::Ref<ShowerView>> threeVariant{}, fourVariant{}, fiveVariant{};
        engine::Ref<engine::ui::Text> packName{}, priceInfo{};
        engine::Ref<AnimatedButton> button{};
        engine::Ref<engine::ui::Image> background{}, priceBackground{};
        engine::Ref<engine::ui::Image> priceIcon{};
    };
    // Deactivates the slot sets until an item picks one.
    void SetParts(Parts parts, std::shared_ptr<meta::ResourcesViewDataConfig> viewData);
    const Parts& GetParts() const { return _parts; }
    void SetButtonBackgroundGetter(SpriteGetter getter) { _buttonBackgroundGetter = std::move(getter); }
    // Which slot set shows: 3, 4, 5, or 0 for none.
    int ShownVariant() const { return _shownVariant; }

protected:
    void OnAssign(const ShopItemPtr& item) override;

private:
    engine::tasks::Task<void> AssignAsync(ShopItemPtr item);
    void ShowRewards(const std::vector<engine::Ref<ShowerView>>& views,
                     const std::vector<meta::ResourcePack>& packs);
    static engine::GameObject* SetParent(const std::vector<engine::Ref<ShowerView>>& views);

    Parts _parts;
    std::shared_ptr<meta::ResourcesViewDataConfig> _viewData;
    SpriteGetter _buttonBackgroundGetter;
    int _shownVariant = 0;
};

class ShopScreen final : public AssignableView<engine::Ref<meta::Shop>> {
public:
    struct Parts {
        foundation::TemplatePtr packTemplate{}, itemTemplate{};
        engine::Ref<engine::ui::RectNode> container{};
        engine::Ref<AnimatedButton> closeButton{};
        std::vector<SpritePair> packBackgrounds{};
    };
    void SetParts(Parts parts);
    const std::vector<engine::Ref<ShopEntryView>>& Entries() const { return _entries; }
    Sprite GetOtherSprite(const Sprite& sprite) const;

    engine::Event<> CloseClicked;

protected:
    // Builds the entries once.
    void OnAssign(const engine::Ref<meta::Shop>& shop) override;
    void OnShown() override;

private:
    void OnViewClicked(const ShopItemPtr& item);

    Parts _parts;
    std::vector<engine::Ref<ShopEntryView>> _entries;
};

class OfferView final : public ShopEntryView {
public:
    struct Parts {
        std::vector<engine::Ref<ShowerView>> rewardViews{};  // slot 0 the first reward
        engine::Ref<engine::ui::Text> priceInfo{};
        engine::Ref<AnimatedButton> button{};
        engine::Ref<engine::ui::Image> priceIcon{};
    };
    void SetParts(Parts parts, std::shared_ptr<meta::ResourcesViewDataConfig> viewData);
    void SetIconConverter(SpriteGetter converter) { _iconConverter = std::move(converter); }

protected:
    void OnAssign(const ShopItemPtr& item) override;

private:
    Parts _parts;
    std::shared_ptr<meta::ResourcesViewDataConfig> _viewData;
    SpriteGetter _iconConverter;
};

class OffersScreen final : public ViewBase {
public:
    static constexpr float kOldPriceDiscount = 0.8f;

    struct Parts {
        engine::Ref<engine::ui::Text> timerOnHeader{};
        std::vector<engine::Ref<OfferView>> views{};
        engine::Ref<AnimatedButton> closeButton{}, buyAllButton{};
        engine::Ref<engine::ui::Text> mainOfferPrice{}, mainOfferOldPrice{};
        std::vector<std::pair<Sprite, Sprite>> altIcons{};
        engine::Ref<AnimatedButton> externalButton{};  // optional, outside the screen
        engine::Ref<engine::ui::Text> timerOnButton{};
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Start() override { Initialize(); }
    void OnDestroy() override;
    // Once per screen: the offers, the period's countdown (restarted when over), and the show of the
    // second application run.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    foundation::Timer& Countdown() { return _timer; }
    const ShopItemPtr& MainBigOffer() const { return _mainBigOffer; }

    // "{d}d {h}h" from a whole day left on, "{h}h {m}m" below.
    static std::string HeaderText(foundation::TimeSpan left);
    void DisplayTimer(foundation::TimeSpan left);
    void RestartTimer();
    Sprite GetAltIcon(const Sprite& sprite) const;

protected:
    void OnShown() override;
    void OnHiden() override;

private:
    void OnViewClicked(const ShopItemPtr& item);
    void BuyAllOfferClicked();

    Parts _parts;
    bool _isInitialized = false;
    engine::Ref<meta::Shop> _shop;
    std::shared_ptr<data::User> _user;
    ShopItemPtr _mainBigOffer;
    foundation::Timer _timer{engine::rx::Scheduler::MainThreadIgnoreTimeScale};
    std::vector<std::pair<Sprite, Sprite>> _iconsData;
    engine::EventHandlerId _displayHandler = 0;
    bool _displaying = false;
    engine::rx::DisposablePtr _buttonText, _restart;
};

}  // namespace game::screens
