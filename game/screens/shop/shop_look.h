// The shop dialog with its entry templates, and the offers dialog (also the template the booster dialog
// opens on a failed purchase), in the shared look.
#pragma once

#include <memory>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/transform.h"
#include "game/meta/resources_view_data_config.h"
#include "game/screens/shop/shop_views.h"

namespace game::screens {

struct ShopLook {
    static constexpr const char* kOffersScreenAddress = "UI/OffersScreen.tpl";

    // Hidden until shown; entries come with the shop's assignment.
    static ShopScreen* BuildShop(engine::Transform& parent,
                                 std::shared_ptr<meta::ResourcesViewDataConfig> viewData);
    // Hidden until shown; set up before its first frame (or by Initialize).
    static OffersScreen* BuildOffers(engine::Transform& parent,
                                     std::shared_ptr<meta::ResourcesViewDataConfig> viewData);
    // The offers screen as a template, with the resources' view data read from the catalogue.
    static void RegisterTemplates(engine::assets::AssetCatalogue& catalogue);
};

}  // namespace game::screens
