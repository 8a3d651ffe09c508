// Building the wheel dialog.
#include "game/screens/wheel/wheel_look.h"

#include <cmath>

#include "engine/render/texture_painter.h"
#include "engine/ui/rect_node.h"
#include "game/screens/look/ui_kit.h"

namespace game::screens {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using TP = engine::render::TexturePainter;

// Paints the wheel and the pointer and assembles them with prizes, texts and buttons into a
// dialog. Build makes the shared dialog frame, hangs the nodes in its window and ends by handing
// the view config and the collected references to the screen, which does the spinning. The painted
// wedges, the prize positions and the screen's angles share one layout, 45 degrees a sector
// clockwise from the top, so a change to one must be made in the others too. Both sprites are
// function statics, so further dialogs reuse them.
constexpr float kPi = 3.14159265358979f;
constexpr float kWheelSize = 560;

// Sectors laid clockwise from the top, sector 0 first, as the spin's angles count them.
Sprite WheelFace() {
    static const Sprite face = TP::MakeSpritePaintedOnUse(280, 280, [](engine::render::Texture& t) {
        const Vector2 c{140, 140};
        TP::FillCircle(t, c, 139, {0.98f, 0.8f, 0.3f, 1});
        const Color colours[2] = {{0.33f, 0.45f, 0.93f, 1}, {0.86f, 0.3f, 0.45f, 1}};
        // The 45-degree step and the two colours fit eight sectors: 8 x 45 closes the circle, and
        // the even count keeps sector 7 and sector 0 in different colours.
        for (int i = 0; i < WheelLook::kSectors; ++i) {
            std::vector<Vector2> wedge{c};
            // Nine rim points 5.625 degrees apart approximate the arc. The last point of one
            // sector has the angle of the next sector's first, so no gap opens between wedges.
            for (int k = 0; k <= 8; ++k) {
                const float a =
                    (45.0f * static_cast<float>(i) + 45.0f * static_cast<float>(k) / 8) * kPi / 180;
                // Texture y grows downwards, so the cosine is subtracted to put angle 0 at the
                // top; Build adds it for the prizes, where y grows upwards.
                wedge.push_back({c.x + std::sin(a) * 128, c.y - std::cos(a) * 128});
            }
            TP::FillPolygon(t, wedge, colours[i % 2]);
        }
        TP::FillCircle(t, c, 26, {0.98f, 0.8f, 0.3f, 1});
        TP::FillCircle(t, c, 16, {1, 1, 1, 1});
    });
    return face;
}

Sprite PointerArt() {
    static const Sprite pointer = TP::MakeSpritePaintedOnUse(60, 80, [](engine::render::Texture& t) {
        TP::FillPolygon(t, {{4, 4}, {56, 4}, {30, 76}}, {0.25f, 0.12f, 0.05f, 1});
        TP::FillPolygon(t, {{10, 8}, {50, 8}, {30, 66}}, {1, 1, 1, 1});
    });
    return pointer;
}

}  // namespace

WheelOfLuckScreen* WheelLook::Build(engine::Transform& parent,
                                    std::shared_ptr<meta::ResourcesViewDataConfig> viewData) {
    UiKit::DialogParts parts;
    auto* screen = UiKit::MakeDialog<WheelOfLuckScreen>("WheelOfLuckScreen", parent, {660, 1040},
                                                        "Wheel of luck", parts);
    engine::Transform& w = parts.window->GetTransform();

    GameObject* wheel = UiKit::Centered("Wheel", w, {0, 90}, {kWheelSize, kWheelSize});
    UiKit::AddImage(*wheel, WheelFace())->SetRaycastTarget(false);
    std::vector<engine::Ref<ShowerView>> items;
    // Prize i must end up in slot i, because the screen finds the winning view by its sector
    // index. For i = 0 the angle is 22.5 degrees, which puts the prize at about (71, 171).
    for (int i = 0; i < kSectors; ++i) {
        const float a = (45.0f * static_cast<float>(i) + 22.5f) * kPi / 180;
        const Vector2 at{std::sin(a) * 185, std::cos(a) * 185};
        GameObject* item = UiKit::Centered("Prize", wheel->GetTransform(), at, {120, 120});
        // Each prize leans along its sector, reading from the rim inwards.
        item->GetTransform().SetLocalEulerAngles({0, 0, -(45.0f * static_cast<float>(i) + 22.5f)});
        GameObject* icon = UiKit::Centered("Icon", item->GetTransform(), {0, 14}, {70, 70});
        auto* image = UiKit::AddImage(*icon, nullptr);
        image->SetRaycastTarget(false);
        GameObject* count = UiKit::Centered("Count", item->GetTransform(), {0, -40}, {110, 40});
        auto* text = UiKit::AddLabel(*count, "", ScreenStyle::kSmallSize, true);
        auto* view = item->AddComponent<ShowerView>();
        view->Reset();
        view->SetParts(image, text);
        items.emplace_back(view);
    }
    GameObject* pointer = UiKit::Centered("Pointer", w, {0, 90 + kWheelSize / 2 - 10}, {60, 80});
    // Rotation turns about the pivot, so placing it near the broad upper end makes a shake swing
    // the tip.
    pointer->GetComponent<engine::ui::RectNode>()->SetPivot({0.5f, 0.9f});
    UiKit::AddImage(*pointer, PointerArt())->SetRaycastTarget(false);

    GameObject* infoGo = UiKit::Centered("SpinsInfo", w, {0, -250}, {520, 56});
    auto* info = UiKit::AddLabel(*infoGo, "", ScreenStyle::kBodySize, true, ScreenStyle::kGoldText);

    UiKit::ButtonParts spin = UiKit::MakeButton("SpinButton", w, {0, -370}, {400, 110}, ScreenStyle::kGreen,
                                                "Spin", ScreenArt::Icon("Play"));
    GameObject* ads = UiKit::Node("AdsIcon", spin.button->GetTransform(), {1, 1}, {1, 1}, {0.5f, 0.5f},
                                  {-14, -10}, {64, 64});
    UiKit::AddImage(*ads, ScreenArt::Icon("Ad"))->SetRaycastTarget(false);
    AnimatedButton* close = UiKit::MakeCloseButton(w);

    screen->SetViewConfig(std::move(viewData));
    // The prizes are children of the wheel and turn with it as itemsRoot, while the pointer hangs
    // from the window and stays put.
    screen->SetParts({.itemsRoot = wheel,
                      .itemPointer = pointer,
                      .items = std::move(items),
                      .spinsInfo = info,
                      .spinsInfoFormat = "{} free spin",
                      .spinButton = spin.button,
                      .closeButton = close,
                      .adsIcon = ads});
    return screen;
}

}  // namespace game::screens
