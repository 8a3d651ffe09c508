// Painting and assembling the level map.
#include "game/screens/map/map_look.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_painter.h"
#include "engine/tween/tweens.h"

namespace game::screens {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::render::Sprite;
using engine::render::Texture;
using TP = engine::render::TexturePainter;

// Paints the level map's sprites in code and assembles its scene. Build stacks two copies of one
// background tile, creates the path points, the node container and the marker, and hands them to a
// LevelsListView; the list makes its nodes later through NodeTemplate, which calls BuildNode for
// each. The painted road and the path points both come from kPath, so changing a point moves the
// road and the nodes together. Sprites are kept in statics and shared by the objects that show
// them.
constexpr float kPpu = 50;  // background pixels per world unit
// The strip is centred on x = 0, so it covers -3.6 to 3.6 world units, and path points have to
// stay within that to be on the picture.
constexpr float kTileWidth = 7.2f;

// The path's points: a road that winds up the strip and ends at its top edge, above where it began.
constexpr std::array<Vector2, MapLook::kPathPoints> kPath{{{-1.5f, 1.4f},
                                                           {0.2f, 2.8f},
                                                           {1.7f, 4.2f},
                                                           {1.2f, 5.6f},
                                                           {-0.6f, 7.0f},
                                                           {-1.9f, 8.4f},
                                                           {-1.1f, 9.8f},
                                                           {0.8f, 11.2f},
                                                           {1.9f, 12.6f},
                                                           {0.4f, MapLook::kTileHeight}}};

// World y grows upwards from the bottom of the tile while pixel y grows downwards from its top,
// hence the subtraction. In a tile 700 pixels high, the point (-1.5, 1.4) becomes x = -75 + 180 =
// 105 and y = 700 - 70 = 630.
Vector2 ToPixels(Vector2 world, int heightPx) {
    return {world.x * kPpu + kTileWidth * kPpu / 2, static_cast<float>(heightPx) - world.y * kPpu};
}

std::shared_ptr<Sprite> Tile() {
    static std::shared_ptr<Sprite> tile;
    if (tile) return tile;
    // The tile is 360 by 700 pixels. Being constexpr, both sizes can be read inside the painter
    // without being captured.
    constexpr int w = static_cast<int>(kTileWidth * kPpu), h = static_cast<int>(MapLook::kTileHeight * kPpu);
    tile = TP::MakeSpritePaintedOnUse(
        w, h,
        [](Texture& t) {
            TP::FillRoundedRect(t, {0, 0, static_cast<float>(w), static_cast<float>(h)}, 0,
                                {0.13f, 0.2f, 0.3f, 1});
            // Soft islands of grass and water on either side of the road.
            const std::array<std::pair<Vector2, float>, 8> blobs{{{{-3.0f, 2.0f}, 1.3f},
                                                                  {{2.9f, 0.4f}, 1.0f},
                                                                  {{3.2f, 7.8f}, 1.6f},
                                                                  {{-3.1f, 11.5f}, 1.4f},
                                                                  {{3.0f, 12.9f}, 0.9f},
                                                                  {{-2.9f, 6.1f}, 0.8f},
                                                                  {{0.2f, 6.3f}, 0.5f},
                                                                  {{-0.2f, 0.2f}, 0.6f}}};
            // Everything is painted again a strip above and below, so a shape crossing an edge goes on in
            // the next strip and the strips join without a seam.
            const auto paintWrapped = [](Vector2 at, auto&& paint) {
                // A blob centred at y 0.4 with radius 1 hangs 0.6 below the tile; its copy shifted
                // up by 14 is centred at 14.4 and paints that missing part along the top edge.
                for (float shift : {-MapLook::kTileHeight, 0.0f, MapLook::kTileHeight})
                    paint(ToPixels(at + Vector2{0, shift}, h));
            };
            // Each blob is two circles, the lighter one at 70% of the radius painted second so
            // that a darker rim remains: a radius of 1.3 gives 65 and 45.5 pixels.
            for (const auto& blob : blobs)
                paintWrapped(blob.first, [&t, r = blob.second](Vector2 c) {
                    TP::FillCircle(t, c, r * kPpu, {0.17f, 0.29f, 0.33f, 1});
                    TP::FillCircle(t, c, r * kPpu * 0.7f, {0.2f, 0.35f, 0.36f, 1});
                });
            // The road: dots from the last point of the strip below, through every point, to the top edge.
            std::vector<Vector2> road{{kPath.back().x, 0}};
            // The added start point is where the last point of the strip below falls in this one,
            // so the road has 11 points and 10 segments.
            road.insert(road.end(), kPath.begin(), kPath.end());
            for (size_t i = 0; i + 1 < road.size(); ++i)
                for (int k = 0; k < 6; ++k) {
                    // The fraction runs from 0 to 5/6 and leaves out 1, because the next segment
                    // starts with that dot; these dots are translucent, and painting one twice
                    // would darken or brighten it. The dot on the top edge comes from the wrapped
                    // copy of the very first one.
                    const float f = static_cast<float>(k) / 6;
                    paintWrapped(road[i] + (road[i + 1] - road[i]) * f, [&t](Vector2 c) {
                        TP::FillCircle(t, c, 7, {0.93f, 0.86f, 0.62f, 0.85f});
                    });
                }
        },
        kPpu);
    // The pivot at the bottom centre makes a tile placed at y 0 cover 0 to 14, so the second one,
    // placed at kTileHeight, begins exactly where the first ends.
    tile->pivot = {0.5f, 0};
    return tile;
}

// Paint order makes the layers: a shadow 4 pixels lower, the ring colour, then the fill with a
// radius 8 pixels smaller so that a rim shows, and a faint highlight. The colours are captured by
// value, so the painter does not depend on this call's arguments staying alive.
std::shared_ptr<Sprite> NodeDisc(Color fill, Color ring, bool lock) {
    return TP::MakeSpritePaintedOnUse(110, 110, [=](Texture& t) {
        TP::FillCircle(t, {55, 59}, 52, {0, 0, 0, 0.35f});
        TP::FillCircle(t, {55, 55}, 52, ring);
        TP::FillCircle(t, {55, 55}, 44, fill);
        TP::FillCircle(t, {55, 42}, 30, {1, 1, 1, 0.12f});
        // The ring is the shackle of a padlock; the body is painted after it and hides its lower
        // part. The body spans x 37 to 73, centred on the disc at 55.
        if (lock) {
            TP::Ring(t, {55, 46}, 12, 6, {0.85f, 0.87f, 0.92f, 1});
            TP::FillRoundedRect(t, {37, 48, 36, 28}, 6, {0.85f, 0.87f, 0.92f, 1});
        }
    });
}

// The dark star is slightly larger and sits 2 pixels lower, so it shows as an outline that is
// thicker at the bottom.
std::shared_ptr<Sprite> StarMark() {
    static const std::shared_ptr<Sprite> star = TP::MakeSpritePaintedOnUse(60, 60, [](Texture& t) {
        TP::Star(t, {30, 32}, 29, 13, 5, {0.45f, 0.3f, 0.05f, 1});
        TP::Star(t, {30, 30}, 26, 11, 5, {1, 0.82f, 0.25f, 1});
    });
    return star;
}

// The radius of 62 is larger than the node disc's 52, so the ring shows around the disc although
// BuildNode sorts it behind.
std::shared_ptr<Sprite> PulseRing() {
    static const std::shared_ptr<Sprite> ring = TP::MakeSpritePaintedOnUse(140, 140, [](Texture& t) {
        TP::Ring(t, {70, 70}, 62, 8, {0.55f, 0.8f, 1, 0.7f});
    });
    return ring;
}

// The triangle's tip points down close to the bottom edge, and the pivot is at the bottom centre,
// so the pin's position is roughly the spot it points at. The pivot is set inside the initializer,
// so it is in place before anyone gets the sprite.
std::shared_ptr<Sprite> Pin() {
    static const std::shared_ptr<Sprite> pin = [] {
        auto s = TP::MakeSpritePaintedOnUse(80, 110, [](Texture& t) {
            TP::FillPolygon(t, {{14, 46}, {66, 46}, {40, 106}}, {0.9f, 0.25f, 0.3f, 1});
            TP::FillCircle(t, {40, 40}, 36, {0.9f, 0.25f, 0.3f, 1});
            TP::FillCircle(t, {40, 40}, 16, {1, 1, 1, 1});
        });
        s->pivot = {0.5f, 0};
        return s;
    }();
    return pin;
}

// The position is local to the parent. Sorting orders used on the map are -20 for the tiles, 1 for
// the pulse, 2 for the disc, 3 for the number, 4 for the stars and 6 for the pin; a new layer has
// to fit between them.
GameObject* Sprited(const char* name, engine::Transform& parent, const std::shared_ptr<Sprite>& sprite,
                    engine::Vector3 at, int order) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(at);
    auto* r = go->AddComponent<engine::render::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(order);
    return go;
}

// The three disc sprites are created on the first call and shared by all nodes, while the objects
// are new for every node. Changing a sprite in one node would therefore change it in the others.
GameObject* BuildNode(engine::Transform* parent) {
    static const std::shared_ptr<Sprite> completed =
        NodeDisc({0.98f, 0.72f, 0.2f, 1}, {1, 0.93f, 0.7f, 1}, false);
    static const std::shared_ptr<Sprite> available =
        NodeDisc({0.33f, 0.45f, 0.93f, 1}, {0.8f, 0.88f, 1, 1}, false);
    static const std::shared_ptr<Sprite> locked =
        NodeDisc({0.33f, 0.35f, 0.44f, 1}, {0.5f, 0.53f, 0.62f, 1}, true);
    GameObject* root = GameObject::Create("LevelNode", parent);
    // The collider sits on the root, beside the LevelView added below, because
    // LevelsListView::OnClick looks for the view on the very object it hit.
    root->AddComponent<engine::physics::BoxCollider>(
        engine::physics::BoxColliderDef{.size = {1.1f, 1.1f, 1}});
    GameObject* pulse = Sprited("Pulse", root->GetTransform(), PulseRing(), {0, 0, 0}, 1);
    GameObject* disc = Sprited("Disc", root->GetTransform(), available, {0, 0, 0}, 2);
    GameObject* numberGo = GameObject::Create("Number", &root->GetTransform());
    numberGo->GetTransform().SetLocalPosition({0, 0.02f, 0});
    auto* number = numberGo->AddComponent<engine::render::TextRenderer>();
    number->SetFontSize(0.42f);
    number->SetBold(true);
    number->SetSortingOrder(3);
    GameObject* stars = GameObject::Create("Stars", &root->GetTransform());
    stars->GetTransform().SetLocalPosition({0, 0.62f, 0});
    std::vector<engine::Ref<GameObject>> marks;
    for (int k = 0; k < 3; ++k) {
        // Gives x of -0.36, 0 and 0.36, and the middle star is raised by 0.08, so the three form a
        // shallow arc.
        const float x = (static_cast<float>(k) - 1) * 0.36f;
        GameObject* mark = Sprited("Star", stars->GetTransform(), StarMark(), {x, k == 1 ? 0.08f : 0, 0}, 4);
        mark->GetTransform().SetLocalScale({0.62f, 0.62f, 1});
        marks.emplace_back(mark);
    }
    auto* view = root->AddComponent<LevelView>();
    view->SetParts({.renderer = disc->GetComponent<engine::render::SpriteRenderer>(),
                    .number = number,
                    .completedState = completed,
                    .availableState = available,
                    .lockedState = locked,
                    .starsBlock = stars,
                    .stars = std::move(marks),
                    .availableStateEffect = pulse});
    return root;
}

}  // namespace

// One template serves every map; it holds a function rather than a finished node, so each
// instantiation builds its own object tree under the given parent.
foundation::TemplatePtr MapLook::NodeTemplate() {
    static const foundation::TemplatePtr node =
        std::make_shared<engine::assets::ObjectTemplate>(engine::assets::ObjectTemplate{
            "UI/LevelNode.tpl", {}, [](engine::Transform* parent) { return BuildNode(parent); }});
    return node;
}

// The returned list has no controller and no input panel. SetDef replaces the whole Def, so a
// caller should copy GetDef, fill in those two and set it again, before Start runs, since that is
// when the list subscribes to the panel.
LevelsListView* MapLook::Build(engine::render::Camera& camera) {
    GameObject* map = GameObject::Create("LevelMap");

    GameObject* backgroundGo = GameObject::Create("Background", &map->GetTransform());
    GameObject* part1 = Sprited("Tile1", backgroundGo->GetTransform(), Tile(), {0, 0, 0}, -20);
    GameObject* part2 = Sprited("Tile2", backgroundGo->GetTransform(), Tile(), {0, kTileHeight, 0}, -20);
    auto* background = backgroundGo->AddComponent<components::BackgroundScroll>();
    background->SetDef(&camera, part1, part2, kTileHeight);

    GameObject* pathGo = GameObject::Create("Path", &map->GetTransform());
    std::vector<engine::Ref<GameObject>> points;
    // The points keep the order of kPath, from the bottom of the strip to the top, which is the
    // order in which levels follow the road.
    for (int i = 0; i < kPathPoints; ++i) {
        GameObject* p = GameObject::Create("Point", &pathGo->GetTransform());
        p->GetTransform().SetLocalPosition(
            {kPath[static_cast<size_t>(i)].x, kPath[static_cast<size_t>(i)].y, 0});
        points.emplace_back(p);
    }
    auto* path = pathGo->AddComponent<components::ArrayPositionsGetter>();
    path->SetCamera(&camera);
    path->SetStartOffset(kStartOffset);
    path->SetPositions(std::move(points));

    GameObject* container = GameObject::Create("Levels", &map->GetTransform());
    // The marker is a sibling of the node container, not its child, so scrolling the container
    // does not carry it along; it has to follow its target node itself.
    GameObject* selectorGo = GameObject::Create("Selector", &map->GetTransform());
    auto* selector = selectorGo->AddComponent<LevelSelector>();
    GameObject* pin = Sprited("Pin", selectorGo->GetTransform(), Pin(), {0, 0.45f, 0}, 6);
    pin->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
    // The pin bobs between 0.45 and 0.62 above the marker, 0.6 seconds each way, without end. The
    // tween works on the child's local position, so it does not disturb the movement of the marker
    // object itself.
    engine::tween::Tweens::LocalMove(pin->GetTransform(), {0, 0.62f, 0}, 0.6f)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);

    auto* list = map->AddComponent<LevelsListView>();
    list->SetDef({.viewsContainer = container,
                  .nodeTemplate = NodeTemplate(),
                  .selector = selector,
                  .camera = &camera,
                  .backgroundScroll = background,
                  .positionsGetter = path});
    return list;
}

}  // namespace game::screens
