// The booster dialog: buy one for gold, watch a rewarded ad for one, or, when a booster has just
// unlocked and the player has none, claim one for free.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/sound/sound_2d.h"
#include "game/meta/boosters/booster_product.h"
#include "game/screens/views/assignable_view.h"

namespace game::screens {

class BuyBoosterScreen : public AssignableView<meta::BoosterProduct> {
public:
    struct Parts {
        engine::Ref<engine::ui::Image> boosterIcon;
        engine::Ref<engine::ui::Text> boosterName, boosterDescription, boosterPrice;
        engine::Ref<engine::ui::Text> header;  // "New booster!" over a new one, else empty
        engine::Ref<engine::ui::Button> watchAdsButton, payGoldButton, claimFreeButton, closeButton;
        engine::Ref<ViewBase> errorView;  // a rewarded ad was skipped or failed
    };
    // Wires the four buttons to the four events.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }
    foundation::Sound2D& UnlockSound() { return _unlockSound; }

    engine::Event<> WatchAdsClicked;
    engine::Event<> PayGoldClicked;
    engine::Event<> ClaimFreeClicked;
    engine::Event<> CloseClicked;

    void ShowError();
    // The close button is there (the free dialog has none: it is left by claiming).
    bool CanClose() const;

    void OnDestroy() override;

protected:
    // Icon, name, description and price of the product; the pay, ad and close buttons for a paid product,
    // the claim button alone for a free one.
    void OnAssign(const meta::BoosterProduct& product) override;
    // The unlock sound for a new booster.
    void OnShown() override;

private:
    Parts _parts;
    foundation::Sound2D _unlockSound{foundation::SoundType::GotNewBooster};
    struct Wire {
        engine::Ref<engine::ui::Button> button;
        engine::EventHandlerId id;
    };
    std::vector<Wire> _wires;
};

}  // namespace game::screens
