// The two tutorial screens' templates, and the object that puts the tutorials into the game scene.
#pragma once

#include "engine/assets/asset_catalogue.h"
#include "game/screens/tutorials/tutorial_screens.h"

namespace game::screens {

struct TutorialLooks {
    // "UI/SwipeTutorial.tpl" and "UI/DeathTutorial.tpl". Neither catches the pointers the game needs:
    // only the death screen's button takes taps.
    static void RegisterTemplates(engine::assets::AssetCatalogue& catalogue);
    static SwipingTutorialScreen* BuildSwipe(engine::Transform& parent);
    static DeathTutorialScreen* BuildDeath(engine::Transform& parent);
    // A canvas over the game's screens with the tutorials' decider on it.
    static TutorialScreens* Install();
};

}  // namespace game::screens
