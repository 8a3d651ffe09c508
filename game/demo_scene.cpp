// The demo scene's objects.
#include "game/demo_scene.h"

#include "engine/core/game_object.h"
#include "engine/platform/pointer_area.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_painter.h"
#include "engine/render/virtual_camera.h"

namespace game {

namespace {

using namespace engine;
using namespace engine::render;
using engine::platform::PointerEventData;

// Moves its object to the world point under the dragging pointer.
class DragToMove : public Component, public platform::IDragHandler, public platform::IPointerDownHandler {
public:
    // The object that moves, which need not be the one carrying this component: the demo puts the
    // component on the input object and points it at the hero. While this is unset, pointer events
    // do nothing.
    Ref<GameObject> target;
    // A press alone already moves the target, before any drag begins.
    void OnPointerDown(const PointerEventData& d) override { MoveTo(d.position); }
    void OnDrag(const PointerEventData& d) override { MoveTo(d.position); }

private:
    void MoveTo(Vector2 screen) {
        Camera* cam = Camera::Main();
        Vector3 world;
        // The order of the tests keeps a null camera or target from being used, and world is read
        // only after ScreenToPlanePoint has returned true.
        if (cam && target && cam->ScreenToPlanePoint(screen, world))
            target->GetTransform().SetPosition(world);
    }
};

// Callers can share one sprite by passing the same pointer, as the walls do. Only the hero passes
// a sorting order other than 0.
GameObject* Shape(const char* name, std::shared_ptr<Sprite> sprite, Vector3 at, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(order);
    return go;
}

}  // namespace

// Builds the demo entirely in code, with sprites painted here instead of loaded. The input object
// comes last because it needs the hero created before it.
void BuildDemoScene(Scene&) {
    const Color wall{0.36f, 0.42f, 0.58f, 1}, accent{0.98f, 0.76f, 0.25f, 1}, danger{0.92f, 0.33f, 0.38f, 1};
    const Color hero{0.35f, 0.85f, 0.65f, 1};

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(60);
    cam->SetBackgroundColor({0.09f, 0.11f, 0.17f, 1});
    camGo->AddComponent<CameraBrain>();

    GameObject* vcamGo = GameObject::Create("Follow Camera");
    // Position, follow offset and field of view repeat the main camera's numbers; change them
    // together to keep both views alike.
    vcamGo->GetTransform().SetPosition({0, 0, -10});
    auto* vcam = vcamGo->AddComponent<VirtualCamera>();
    vcam->SetFollowOffset({0, 0, -10});
    vcam->SetFieldOfView(60);

    // A ring of wall tiles around the play field.
    auto tile = TexturePainter::MakeSprite(100, 100, [&](Texture& t) {
        // The outer shape leaves 4 pixels free on each side (4 + 92 + 4 = 100), which shows as a
        // gap between tiles. The lighter face is painted second, over it, and inset by 10 more.
        TexturePainter::FillRoundedRect(t, {4, 4, 92, 92}, 18, wall);
        TexturePainter::FillRoundedRect(t, {14, 14, 72, 72}, 12, Color{0.44f, 0.5f, 0.68f, 1});
    });
    // The two rows at y 4 and y -4 include the corners: 5 tiles each, 10 in all.
    for (int i = -2; i <= 2; ++i) {
        Shape("Wall", tile, {static_cast<float>(i), 4, 0});
        Shape("Wall", tile, {static_cast<float>(i), -4, 0});
    }
    // The columns stop at y -3 and 3 so that no corner gets a second tile. They add 14, and all 24
    // walls share one sprite. The field left inside spans x -1 to 1 and y -3 to 3, where the
    // shapes below are placed.
    for (int j = -3; j <= 3; ++j) {
        Shape("Wall", tile, {-2, static_cast<float>(j), 0});
        Shape("Wall", tile, {2, static_cast<float>(j), 0});
    }

    Shape("Star",
          TexturePainter::MakeSprite(100, 100,
                                     [&](Texture& t) {
                                         TexturePainter::Star(t, {50, 52}, 44, 20, 5, accent);
                                     }),
          {0, 2, 0});
    Shape("Spikes",
          TexturePainter::MakeSprite(100, 100,
                                     [&](Texture& t) {
                                         TexturePainter::Spikes(t, {8, 30, 84, 62}, 3, danger);
                                     }),
          {-1, -3, 0});
    Shape("Ring",
          TexturePainter::MakeSprite(100, 100,
                                     [&](Texture& t) {
                                         TexturePainter::Ring(t, {50, 50}, 36, 10, accent);
                                     }),
          {1, -3, 0});
    Shape("Arrow",
          TexturePainter::MakeSprite(
              100, 100,
              [&](Texture& t) {
                  // The arrow runs level along the middle of the texture, from x 15 to x 85.
                  TexturePainter::Arrow(t, {15, 50}, {85, 50}, 14, 30, 40, Color::White());
              }),
          {1, 0, 0});

    GameObject* heroGo =
        Shape("Hero",
              TexturePainter::MakeSprite(
                  100, 100,
                  [&](Texture& t) {
                      // The body must be painted first, as the two dark eyes go over it. They sit
                      // 12 pixels either side of the centre, at x 38 and 62.
                      TexturePainter::FillCircle(t, {50, 50}, 40, hero);
                      TexturePainter::FillCircle(t, {38, 40}, 7, Color{0.1f, 0.15f, 0.2f, 1});
                      TexturePainter::FillCircle(t, {62, 40}, 7, Color{0.1f, 0.15f, 0.2f, 1});
                  }),
              {-1, 0, 0}, 10);

    GameObject* path = GameObject::Create("Path");
    auto* line = path->AddComponent<LineRenderer>();
    // The line goes 2 units right, then 0.6 up, and ends at (1, -1).
    line->SetPoints({{-1, -1.6f, 0}, {1, -1.6f, 0}, {1, -1, 0}});
    line->SetWidth(0.08f);
    line->SetColor(accent.WithAlpha(0.8f));

    GameObject* finish = GameObject::Create("Finish");
    finish->GetTransform().SetPosition({0, -1, 0});
    auto* mesh = finish->AddComponent<MeshRenderer>();
    mesh->SetMesh(Mesh::Disc(0.35f, 6));
    // Reuses the hero's colour, partly transparent, so the finish matches the hero.
    mesh->SetColor(hero.WithAlpha(0.6f));

    GameObject* label = GameObject::Create("Title");
    // The top wall row is centred at y 4, so the title stands 1.2 units above that.
    label->GetTransform().SetPosition({0, 5.2f, 0});
    auto* text = label->AddComponent<TextRenderer>();
    text->SetText("slidemaze");
    text->SetFontSize(0.8f);
    text->SetBold(true);

    GameObject* input = GameObject::Create("Screen Input");
    input->AddComponent<platform::PointerArea>();
    // The handler sits on the same object as the PointerArea, while the hero is what moves.
    input->AddComponent<DragToMove>()->target = heroGo;
}

}  // namespace game
