// Painting and building the tutorial screens.
#include "game/screens/tutorials/tutorial_looks.h"

#include "engine/render/texture_painter.h"
#include "engine/ui/rect_node.h"
#include "game/screens/look/ui_kit.h"
#include "game/screens/views/object_active_visibility.h"

namespace game::screens {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::render::Texture;
using TP = engine::render::TexturePainter;

// Hero and spike colours of the picture sequence. DeathFrame paints the hero in the spike colour
// while it is hit, so the two must stay easy to tell apart.
constexpr Color kHero{0.33f, 0.75f, 0.95f, 1};
constexpr Color kSpike{0.9f, 0.3f, 0.32f, 1};

// The sprite is built on the first call and kept in a static, so every swipe screen shares one
// picture. It is white, which leaves the colour to the image that shows it.
Sprite Hand() {
    static const Sprite hand = TP::MakeSpritePaintedOnUse(120, 150, [](Texture& t) {
        TP::FillRoundedRect(t, {44, 8, 30, 80}, 15, {1, 1, 1, 1});
        TP::FillRoundedRect(t, {20, 62, 88, 80}, 30, {1, 1, 1, 1});
        TP::FillCircle(t, {59, 22}, 20, {1, 1, 1, 0.35f});
    });
    return hand;
}

// One picture of the hero sliding into spikes and losing score: `x` is the hero's place, `pips` its score.
Sprite DeathFrame(float x, int pips, bool hit) {
    // The painter captures by value because x, pips and hit are gone once this function returns,
    // while the painting may run later.
    return TP::MakeSpritePaintedOnUse(320, 180, [=](Texture& t) {
        TP::FillRoundedRect(t, {0, 0, 320, 180}, 20, {0.1f, 0.12f, 0.2f, 1});
        TP::Spikes(t, {250, 40, 50, 100}, 3, kSpike);
        TP::FillRoundedRect(t, {x, 60, 64, 64}, 14, hit ? kSpike : kHero);
        // The pips sit 16 apart inside the 64 wide hero, centred on its height (60 + 32 = 92).
        // With three pips they fall at x + 16, x + 32 and x + 48, so a fourth would land on the
        // hero's right edge.
        for (int i = 0; i < pips; ++i)
            TP::FillCircle(t, {x + 16 + static_cast<float>(i) * 16, 92}, 6, {1, 1, 1, 1});
        // The burst is centred on the hero's right edge, the side that meets the spikes.
        if (hit) TP::Star(t, {x + 64, 70}, 26, 10, 6, {1, 0.85f, 0.3f, 1});
    });
}

std::vector<Sprite> DeathFrames() {
    // The hero slides right in steps of 50 and stops at 186, where its right edge (186 + 64 = 250)
    // just touches the spikes that begin at 250. There the score drops 2, 1, 0 while it is painted
    // as hit, and the last frame shows it unhit with no pips left before the loop starts over.
    static const std::vector<Sprite> frames = {DeathFrame(20, 3, false),  DeathFrame(70, 3, false),
                                               DeathFrame(120, 3, false), DeathFrame(170, 3, false),
                                               DeathFrame(186, 2, true),  DeathFrame(186, 1, true),
                                               DeathFrame(186, 0, true),  DeathFrame(186, 0, false)};
    return frames;
}

Sprite Glow() {
    static const Sprite glow = TP::MakeSpritePaintedOnUse(200, 200, [](Texture& t) {
        for (int i = 0; i < 12; ++i) {
            // Twelve rays, one every 30 degrees (pi / 6).
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            const Vector2 c{100, 100};
            // d is the unit direction of the ray and n its perpendicular. Each ray is a triangle
            // from the centre to a base 98 away and 32 wide, about 18.5 degrees across, so gaps
            // remain between neighbours and the turning can be seen.
            const Vector2 d{std::sin(a), -std::cos(a)}, n{-d.y, d.x};
            TP::FillPolygon(t, {c, c + d * 98 + n * 16, c + d * 98 - n * 16}, {1, 0.85f, 0.4f, 0.25f});
        }
    });
    return glow;
}

// The root starts inactive, so a screen built under it stays out of sight until its view is shown
// through the ObjectActiveVisibility on the same object.
GameObject* Root(const char* name, engine::Transform& parent) {
    GameObject* root = UiKit::Fill(name, parent);
    root->SetActive(false);
    return root;
}

}  // namespace

SwipingTutorialScreen* TutorialLooks::BuildSwipe(engine::Transform& parent) {
    GameObject* root = Root("SwipeTutorial", parent);
    GameObject* band =
        UiKit::Node("Band", root->GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 250}, {0, 120});
    // No image here may take raycasts: the player has to swipe through this screen, and that first
    // move is what hides it.
    UiKit::AddImage(*band, nullptr, {0.02f, 0.03f, 0.08f, 0.55f})->SetRaycastTarget(false);
    UiKit::AddLabel(*band, "Swipe to slide", ScreenStyle::kTitleSize, true);
    GameObject* hand = UiKit::Centered("Hand", root->GetTransform(), {-160, -150}, {120, 150});
    UiKit::AddImage(*hand, Hand())->SetRaycastTarget(false);
    auto* view = root->AddComponent<SwipingTutorialScreen>();
    view->SetVisibilityComponent(root->AddComponent<ObjectActiveVisibility>());
    // The start point equals the position the hand was built at, so it does not jump on the first
    // show. The sweep covers 320 units to the right at a constant height; change both places
    // together.
    view->SetGesture(hand, {-160, -150, 0}, {160, -150, 0});
    return view;
}

DeathTutorialScreen* TutorialLooks::BuildDeath(engine::Transform& parent) {
    GameObject* root = Root("DeathTutorial", parent);
    GameObject* window = UiKit::Centered("Window", root->GetTransform(), {0, 40}, {620, 720});
    UiKit::AddImage(*window, ScreenArt::Panel(ScreenStyle::kPanel, ScreenStyle::kPanelBorder))
        ->SetRaycastTarget(false);
    engine::Transform& w = window->GetTransform();
    GameObject* title = UiKit::Node("Title", w, {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-60, 64});
    UiKit::AddLabel(*title, "Mind your score!", ScreenStyle::kTitleSize, true);
    // Glow and video share the centre (0, 110). The 340 square glow reaches 80 beyond the 180 high
    // video above and below, but only 10 at the sides.
    GameObject* glow = UiKit::Centered("Glow", w, {0, 110}, {340, 340});
    UiKit::AddImage(*glow, Glow())->SetRaycastTarget(false);
    GameObject* videoGo = UiKit::Centered("Video", w, {0, 110}, {320, 180});
    // The image starts without a sprite; SetFrames below gives it the first frame.
    auto* image = UiKit::AddImage(*videoGo, nullptr);
    image->SetRaycastTarget(false);
    auto* video = videoGo->AddComponent<FrameSequence>();
    // Eight frames at 4 a second make a loop of two seconds, so the default auto-hide time of five
    // seconds shows it two and a half times.
    video->SetFrames(image, DeathFrames(), 4);
    GameObject* scoreGo = UiKit::Centered("Score", w, {0, -100}, {200, 80});
    // Left empty because DeathTutorialScreen::AnimateScore writes the number while the screen is
    // shown.
    auto* score = UiKit::AddLabel(*scoreGo, "", ScreenStyle::kTitleSize, true, ScreenStyle::kGoldText);
    GameObject* text = UiKit::Centered("Text", w, {0, -190}, {540, 90});
    UiKit::AddLabel(*text, "Enemies and traps take score away. At zero the hero is lost.",
                    ScreenStyle::kBodySize, false, ScreenStyle::kMutedText,
                    engine::render::TextAlignment::Center, true);
    UiKit::ButtonParts confirm =
        UiKit::MakeButton("ConfirmButton", w, {0, -295}, {300, 96}, ScreenStyle::kGreen, "Got it");
    auto* view = root->AddComponent<DeathTutorialScreen>();
    view->SetVisibilityComponent(root->AddComponent<ObjectActiveVisibility>());
    // The view finds its parts only through this call, which also connects the confirm button to
    // hiding, so it comes after all of them are built.
    view->SetParts({.glow = glow->GetComponent<engine::ui::RectNode>(),
                    .scoreLabel = score,
                    .video = video,
                    .confirmButton = confirm.button});
    return view;
}

// The addresses must match swipeAsset and deathAsset in TutorialScreens::Def, which are looked up
// by the same strings. A builder needs a parent to attach to, so without one the template gives
// null instead of a screen.
void TutorialLooks::RegisterTemplates(engine::assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate("UI/SwipeTutorial.tpl", [](engine::Transform* parent) -> GameObject* {
        return parent ? &BuildSwipe(*parent)->GetGameObject() : nullptr;
    });
    catalogue.RegisterTemplate("UI/DeathTutorial.tpl", [](engine::Transform* parent) -> GameObject* {
        return parent ? &BuildDeath(*parent)->GetGameObject() : nullptr;
    });
}

TutorialScreens* TutorialLooks::Install() {
    engine::ui::Canvas* canvas = UiKit::MakeCanvas("TutorialCanvas", 50);
    auto* tutorials = canvas->GetGameObject().AddComponent<TutorialScreens>();
    // The definition arrives after the component is added. That works because Awake reads nothing
    // from it; the root, delay and addresses are first used when a level load or a death comes in.
    tutorials->SetDef({.uiRoot = canvas->GetComponent<engine::ui::RectNode>()});
    return tutorials;
}

}  // namespace game::screens
