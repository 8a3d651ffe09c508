// Building the shop and offers dialogs.
#include "game/screens/shop/shop_look.h"

#include "engine/core/engine.h"
#include "engine/render/texture_painter.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/stack_layout.h"
#include "game/meta/meta_configs.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/views/object_active_visibility.h"

namespace game::screens {

namespace {

using engine::GameObject;
using engine::Vector2;
using ViewDataPtr = std::shared_ptr<meta::ResourcesViewDataConfig>;

// Builds the object trees of the shop and offers dialogs in code and hands their widgets to the
// views that fill them. The small builders at the top make reward slots and price buttons, from
// which the shop item, the pack and the offer are put together. Shop entries are not built with
// the dialog: EntryTemplate wraps their builders, and ShopScreen instantiates one per catalogue
// item under the scrolling column. Offers are a fixed three plus the big one, built at once. Texts
// and amounts start as blanks or "0" and are replaced when items are assigned.
constexpr float kRowWidth = 580;

// A reward's icon with its count below (or beside, for the small slots).
ShowerView* RewardSlot(const char* name, engine::Transform& parent, Vector2 at, float size, float textSize) {
    // The inner sizes scale with the slot: at size 130 the icon is 91 square and raised by 15.6,
    // and the count line is 44.2 high.
    GameObject* go = UiKit::Centered(name, parent, at, {size, size});
    GameObject* icon =
        UiKit::Centered("Icon", go->GetTransform(), {0, size * 0.12f}, {size * 0.7f, size * 0.7f});
    auto* image = UiKit::AddImage(*icon, nullptr);
    // Keeps the icon out of pointer hits, so it does not take a press or drag meant for what lies
    // behind it.
    image->SetRaycastTarget(false);
    GameObject* text =
        UiKit::Node("Count", go->GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, -4}, {40, size * 0.34f});
    auto* label = UiKit::AddLabel(*text, "", textSize, true);
    auto* view = go->AddComponent<ShowerView>();
    view->Reset();
    view->SetParts(image, label);
    return view;
}

// The price button of an entry: the currency's icon and the amount.
UiKit::ButtonParts PriceButton(engine::Transform& parent, Vector2 at,
                               const meta::ResourcesViewDataConfig* view) {
    // The icon is null when there is no view data or it has no "Gold" entry; the button is built
    // either way. For shop items and packs, ShowPrice later replaces both this icon and the "0"
    // with the item's own currency and amount.
    meta::Icon gold = view && view->Has("Gold") ? view->GetViewData("Gold").GetIconNow() : nullptr;
    return UiKit::MakeButton("PriceButton", parent, at, {190, 88}, ScreenStyle::kGreen, "0", gold);
}

Sprite PackBackground(engine::Color c) {
    return ScreenArt::Panel(c, {1, 1, 1, 0.35f}, 26, 4);
}

GameObject* BuildItem(engine::Transform* parent, const ViewDataPtr& viewData) {
    // Horizontal places are counted from the row's edges: the reward's centre is at -290 + 90 =
    // -200 and the price button's at 290 - 115 = 175, so both follow a change of kRowWidth.
    GameObject* root = UiKit::Centered("ShopItem", *parent, {0, 0}, {kRowWidth, 150});
    UiKit::AddImage(*root, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 24, 3));
    ShowerView* main =
        RewardSlot("MainReward", root->GetTransform(), {-kRowWidth / 2 + 90, 4}, 130, ScreenStyle::kBodySize);
    UiKit::ButtonParts price = PriceButton(root->GetTransform(), {kRowWidth / 2 - 115, 0}, viewData.get());
    auto* view = root->AddComponent<ShopItemView>();
    // The visibility component is attached before the screen calls Show on the entry.
    view->SetVisibilityComponent(root->AddComponent<ObjectActiveVisibility>());
    view->SetParts(
        {.mainReward = main, .priceInfo = price.label, .button = price.button, .priceIcon = price.icon},
        viewData);
    return root;
}

// A set of slots in one row under a shared parent.
std::vector<engine::Ref<ShowerView>> SlotSet(const char* name, engine::Transform& parent, int count) {
    // The shared parent matters beyond layout: ShopItemPackView finds it through a slot and
    // switches the whole set on or off with it.
    GameObject* set = UiKit::Node(name, parent, {0, 0}, {1, 0}, {0.5f, 0}, {-30, 16}, {-260, 100});
    std::vector<engine::Ref<ShowerView>> views;
    // Slots are 88 wide, so a step of 92 leaves a gap of 4.
    const float step = 92;
    for (int i = 0; i < count; ++i) {
        // Centres the row on 0. Three slots land at -92, 0 and 92; four at -138, -46, 46 and 138.
        // Dividing as floats keeps the half step that an even count needs.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step;
        views.emplace_back(RewardSlot("Slot", set->GetTransform(), {x, 0}, 88, ScreenStyle::kSmallSize));
    }
    return views;
}

GameObject* BuildPack(engine::Transform* parent, const ViewDataPtr& viewData) {
    GameObject* root = UiKit::Centered("ShopPack", *parent, {0, 0}, {kRowWidth, 250});
    // The same colour as the first sprite of the pair BuildShop passes in packBackgrounds. The
    // pack keeps this background when its item brings no icon of its own.
    auto* background = UiKit::AddImage(*root, PackBackground({0.36f, 0.25f, 0.62f, 1}));
    GameObject* nameGo =
        UiKit::Node("Name", root->GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-40, 48});
    auto* name = UiKit::AddLabel(*nameGo, "", ScreenStyle::kHeadingSize, true, ScreenStyle::kGoldText);
    ShowerView* main = RewardSlot("MainReward", root->GetTransform(), {-kRowWidth / 2 + 84, 10}, 120,
                                  ScreenStyle::kBodySize);
    // The plate shares its centre with the price button and frames it: 210 by 112 around 190 by 88
    // leaves 10 at each side and 12 above and below. It has no sprite yet; ShopItemPackView sets
    // one that contrasts with the background once an item is assigned.
    GameObject* plateGo =
        UiKit::Centered("PricePlate", root->GetTransform(), {kRowWidth / 2 - 115, -50}, {210, 112});
    auto* plate = UiKit::AddImage(*plateGo, nullptr);
    plate->SetRaycastTarget(false);
    UiKit::ButtonParts price = PriceButton(root->GetTransform(), {kRowWidth / 2 - 115, -50}, viewData.get());
    auto* view = root->AddComponent<ShopItemPackView>();
    view->SetVisibilityComponent(root->AddComponent<ObjectActiveVisibility>());
    // All three slot sets are built in the same place. SetParts turns them off, and the assigned
    // item's reward count decides which one comes back.
    view->SetParts({.mainReward = main,
                    .threeVariant = SlotSet("Three", root->GetTransform(), 3),
                    .fourVariant = SlotSet("Four", root->GetTransform(), 4),
                    .fiveVariant = SlotSet("Five", root->GetTransform(), 5),
                    .packName = name,
                    .priceInfo = price.label,
                    .button = price.button,
                    .background = background,
                    .priceBackground = plate,
                    .priceIcon = price.icon},
                   viewData);
    return root;
}

// Wraps a builder as a template, so that ShopScreen can instantiate entries made in code as it
// would other templates. The lambda holds its own share of the view data, which therefore lives as
// long as the template does.
foundation::TemplatePtr EntryTemplate(const char* address,
                                      GameObject* (*build)(engine::Transform*, const ViewDataPtr&),
                                      ViewDataPtr viewData) {
    // The builders dereference the parent, so a null one has to stop here and gives a null object.
    return std::make_shared<engine::assets::ObjectTemplate>(engine::assets::ObjectTemplate{
        address, {}, [build, viewData](engine::Transform* p) { return p ? build(p, viewData) : nullptr; }});
}

OfferView* BuildOffer(engine::Transform& parent, Vector2 at, const ViewDataPtr& viewData) {
    GameObject* root = UiKit::Centered("Offer", parent, at, {188, 300});
    UiKit::AddImage(*root, ScreenArt::Panel(ScreenStyle::kInset, ScreenStyle::kPanelBorder, 22, 3));
    // The order is a contract with OfferView::OnAssign, which puts pack i into slot i: the large
    // slot takes the first pack, the two extras the second and third.
    std::vector<engine::Ref<ShowerView>> slots;
    slots.emplace_back(RewardSlot("Reward", root->GetTransform(), {0, 70}, 120, ScreenStyle::kBodySize));
    // The extras are 78 wide with centres 88 apart, which leaves 10 between them.
    for (int i = 0; i < 2; ++i)
        slots.emplace_back(RewardSlot("Extra", root->GetTransform(), {(i == 0 ? -44.0f : 44.0f), -26}, 78,
                                      ScreenStyle::kSmallSize));
    UiKit::ButtonParts price = UiKit::MakeButton(
        "PriceButton", root->GetTransform(), {0, -108}, {160, 70}, ScreenStyle::kGreen, "0",
        viewData && viewData->Has("Gold") ? viewData->GetViewData("Gold").GetIconNow() : nullptr);
    // The view draws nothing from an item yet; OffersScreen::Initialize assigns one.
    auto* view = root->AddComponent<OfferView>();
    view->SetVisibilityComponent(root->AddComponent<ObjectActiveVisibility>());
    view->SetParts({.rewardViews = std::move(slots), .priceInfo = price.label, .button = price.button},
                   viewData);
    return view;
}

}  // namespace

ShopScreen* ShopLook::BuildShop(engine::Transform& parent, ViewDataPtr viewData) {
    UiKit::DialogParts parts;
    // MakeDialog fills parts, so the window can be read only after this call.
    auto* screen = UiKit::MakeDialog<ShopScreen>("ShopScreen", parent, {660, 1120}, "Shop", parts);
    engine::Transform& w = parts.window->GetTransform();
    GameObject* viewport = UiKit::Node("Viewport", w, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-40, -160});
    UiKit::AddImage(*viewport, nullptr, {0, 0, 0, 0.001f});  // catches the drags between entries
    // Clips the entries to the viewport while the column scrolls beneath it.
    viewport->AddComponent<engine::ui::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    // The column starts with no height of its own; fitting to its content below lets it grow as
    // entries are added, which gives the scroll its range.
    GameObject* content =
        UiKit::Node("Content", viewport->GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* column = content->AddComponent<engine::ui::StackLayout>();
    column->SetFitContent(true);
    column->SetSpacing(18);
    column->SetChildAlignment({0.5f, 1});
    column->SetPadding({.top = 10, .bottom = 10});
    // The same node is the scroll's content and, below, the container for entries, so whatever
    // ShopScreen instantiates there scrolls.
    scroll->SetContent(content->GetComponent<engine::ui::RectNode>());
    AnimatedButton* close = UiKit::MakeCloseButton(w);
    // Templates rather than finished entries are passed, since the items are known only once a
    // shop is assigned. packBackgrounds holds one pair, so a pack with either background gets the
    // other on its price plate. The match is by sprite equality, and a background outside the pair
    // finds no partner.
    screen->SetParts({.packTemplate = EntryTemplate("UI/ShopPack.tpl", BuildPack, viewData),
                      .itemTemplate = EntryTemplate("UI/ShopItem.tpl", BuildItem, viewData),
                      .container = content->GetComponent<engine::ui::RectNode>(),
                      .closeButton = close,
                      .packBackgrounds = {{PackBackground({0.36f, 0.25f, 0.62f, 1}),
                                           PackBackground({0.95f, 0.6f, 0.16f, 1})}}});
    return screen;
}

OffersScreen* ShopLook::BuildOffers(engine::Transform& parent, ViewDataPtr viewData) {
    UiKit::DialogParts parts;
    auto* screen =
        UiKit::MakeDialog<OffersScreen>("OffersScreen", parent, {660, 1000}, "Special offers", parts);
    engine::Transform& w = parts.window->GetTransform();
    GameObject* headerGo = UiKit::Node("Timer", w, {0, 1}, {1, 1}, {0.5f, 1}, {0, -104}, {-120, 48});
    auto* header = UiKit::AddLabel(*headerGo, "", ScreenStyle::kBodySize, true, ScreenStyle::kGoldText);
    std::vector<engine::Ref<OfferView>> views;
    // Offers stand at x = -200, 0 and 200; at 188 wide they are 12 apart. Initialize also stops at
    // three, so a fourth view needs a change in both places.
    for (int i = 0; i < 3; ++i)
        views.emplace_back(BuildOffer(w, {(static_cast<float>(i) - 1) * 200, 150}, viewData));

    GameObject* big = UiKit::Centered("BigOffer", w, {0, -230}, {600, 260});
    UiKit::AddImage(*big, PackBackground({0.95f, 0.6f, 0.16f, 1}));
    GameObject* bigName =
        UiKit::Node("Name", big->GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-40, 48});
    UiKit::AddLabel(*bigName, "Everything above", ScreenStyle::kHeadingSize, true);
    GameObject* oldGo = UiKit::Centered("OldPrice", big->GetTransform(), {0, 16}, {220, 56});
    auto* oldPrice = UiKit::AddLabel(*oldGo, "", ScreenStyle::kHeadingSize, true, ScreenStyle::kMutedText);
    // A child of the old price, so the line moves and hides with it. The turn of 10 degrees makes
    // it cross the number at a slant.
    GameObject* strike = UiKit::Centered("Strike", oldGo->GetTransform(), {0, 0}, {150, 6});
    UiKit::AddImage(*strike, nullptr, ScreenStyle::kRed)->SetRaycastTarget(false);
    strike->GetTransform().SetLocalEulerAngles({0, 0, 10});
    meta::Icon gold =
        viewData && viewData->Has("Gold") ? viewData->GetViewData("Gold").GetIconNow() : nullptr;
    UiKit::ButtonParts buyAll = UiKit::MakeButton("BuyAllButton", big->GetTransform(), {0, -72}, {300, 92},
                                                  ScreenStyle::kGreen, "0", gold);
    AnimatedButton* close = UiKit::MakeCloseButton(w);

    // The external button, its timer text and the alternative icons are left unset. Initialize
    // then skips the button, and GetAltIcon returns each icon unchanged.
    screen->SetParts({.timerOnHeader = header,
                      .views = std::move(views),
                      .closeButton = close,
                      .buyAllButton = buyAll.button,
                      .mainOfferPrice = buyAll.label,
                      .mainOfferOldPrice = oldPrice});
    return screen;
}

void ShopLook::RegisterTemplates(engine::assets::AssetCatalogue& catalogue) {
    // Registering only stores the lambda. The engine is looked up and the view data loaded each
    // time the template is instantiated, so the catalogue service must be available then.
    catalogue.RegisterTemplate(kOffersScreenAddress, [](engine::Transform* parent) -> GameObject* {
        if (!parent) return nullptr;
        auto& assets = engine::Engine::Current().Service<engine::assets::AssetCatalogue>();
        auto viewData = meta::MetaConfigs::Load<meta::ResourcesViewDataConfig>(
            assets, meta::ResourcesViewDataConfig::PATH);
        return &BuildOffers(*parent, viewData)->GetGameObject();
    });
}

}  // namespace game::screens
