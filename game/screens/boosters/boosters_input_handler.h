// What a tap on the booster row does: uses the booster, or opens the dialog to get one; a booster got
// from the dialog a tap opened (or claimed for free) is used on the next frame.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "engine/ui/rect_node.h"
#include "game/meta/boosters/boosters_controller.h"
#include "game/meta/boosters/boosters_pricing.h"
#include "game/meta/boosters/boosters_shop.h"
#include "game/meta/boosters/boosters_view_data_config.h"
#include "game/screens/boosters/boosters_panel_view.h"
#include "game/screens/boosters/buy_booster_screen.h"
#include "game/screens/views/simple_view.h"

namespace game::screens {

class BoostersInputHandler : public engine::Component, public engine::di::IInjectable {
public:
    // The offers screen a failed gold purchase opens.
    static constexpr const char* kOffersScreenAddress = "UI/OffersScreen.tpl";

    struct Def {
        engine::Ref<engine::ui::RectNode> uiRoot;  // receives the offers screen
        engine::Ref<BoostersPanelView> boostersPanel;
        engine::Ref<BuyBoosterScreen> buyBoosterScreen;
        engine::Ref<SimpleView> unavailableAdsScreen;
        std::string offersScreenAddress = kOffersScreenAddress;
    };
    // Listens to the panel's taps and the dialog's buttons.
    void SetDef(Def def);
    void Inject(engine::di::Injector& in) override;
    // Without the scene's container (tests, the gallery).
    void SetServices(std::shared_ptr<meta::BoostersController> controller,
                     std::shared_ptr<meta::BoostersShop> shop,
                     std::shared_ptr<meta::BoostersViewDataConfig> viewData,
                     std::shared_ptr<meta::BoostersPricing> pricing);

    // The dialog of a booster that has just unlocked: the free claim when the player has none, else the
    // paid dialog (counted as shown as unlocked at once).
    void OnBoosterJustUnlocked(std::shared_ptr<meta::IReadOnlyBooster> booster);

    // A booster got from the open dialog will be used (the dialog was opened by a tap, or claimed).
    bool IsWaitingForBooster() const { return _boosterUseCancelation != nullptr; }
    const std::shared_ptr<meta::IReadOnlyBooster>& CachedBooster() const { return _cachedBooster; }

    void OnDestroy() override;

private:
    void OnBoosterClicked(const std::shared_ptr<meta::IReadOnlyBooster>& booster);
    void ShowDialog(const std::shared_ptr<meta::IReadOnlyBooster>& booster, bool isFree, bool isNew);
    void WaitForCachedBooster();
    void CancelWait();
    void OnBuyBoosterForGoldClicked();
    engine::tasks::Task<void> OnGetBoosterForAdsClicked();
    void OnClaimFreeBoosterClicked();
    void OnClose();
    void ShowOfferScreen();

    Def _def;
    std::shared_ptr<meta::BoostersController> _boostersController;
    std::shared_ptr<meta::BoostersShop> _boostersShop;
    std::shared_ptr<meta::BoostersViewDataConfig> _boostersViewData;
    std::shared_ptr<meta::BoostersPricing> _boostersPricing;

    std::shared_ptr<meta::IReadOnlyBooster> _cachedBooster;
    engine::rx::DisposablePtr _boosterUseCancelation;
    bool _adInFlight = false;
    engine::Ref<ViewBase> _offersScreen;
    bool _offersLoading = false;
    std::vector<std::pair<engine::Ref<engine::Object>, std::function<void()>>> _unhooks;
};

}  // namespace game::screens
