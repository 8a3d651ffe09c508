// Drawn stand-in looks of the content kinds.
#include "app/level_painter.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_painter.h"
#include "game/level/all_content_factories.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/enemies/enemies.h"
#include "game/level/finish/finish_content.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/level/moving_blocks/moving_block.h"
#include "game/level/portals/portal_content.h"
#include "game/level/ricochets/ricochet_obstacle.h"
#include "game/level/spikes/spikes_obstacle.h"
#include "game/level/walls/wall_content.h"
#include "game/meta/collectable_resource.h"
#include "game/play/levels_loader.h"
#include "game/play/player_behaviour.h"

namespace app {

namespace {

using namespace engine;
using namespace engine::render;
using TP = TexturePainter;

// Gives drawn sprites to level contents that have no renderer of their own. LevelPainter
// subscribes to LevelLoaded in Awake; for each loaded level, Paint walks the grid's contents, has
// LookOf choose a sprite and sorting order by runtime type, and adds a SpriteRenderer. The sprites
// are painted once, on first use, and shared by pointer between all contents of a kind. The hero
// and unknown kinds are left untouched.
const Color kWall{0.36f, 0.42f, 0.58f, 1}, kWallTop{0.44f, 0.5f, 0.68f, 1};
const Color kAccent{0.98f, 0.76f, 0.25f, 1}, kDanger{0.92f, 0.33f, 0.38f, 1}, kFinish{0.35f, 0.85f, 0.65f, 1};
const Color kMagic{0.62f, 0.45f, 0.95f, 1};

// Each look is painted on a 100 by 100 canvas, so the coordinates below are pixels with the centre
// at (50, 50).
std::shared_ptr<Sprite> Paint100(const std::function<void(Texture&)>& paint) {
    return TP::MakeSprite(100, 100, paint);
}

struct Looks {
    std::shared_ptr<Sprite> wall = Paint100([](Texture& t) {
        TP::FillRoundedRect(t, {2, 2, 96, 96}, 14, kWall);
        // Later shapes cover earlier ones, so the order of calls matters. The base spans 2 to 98
        // and this top 12 to 88, which leaves a 10 pixel rim.
        TP::FillRoundedRect(t, {12, 12, 76, 76}, 10, kWallTop);
    });
    std::shared_ptr<Sprite> finish = Paint100([](Texture& t) {
        TP::Ring(t, {50, 50}, 36, 10, kFinish);
        TP::FillCircle(t, {50, 50}, 16, kFinish);
    });
    std::shared_ptr<Sprite> star = Paint100([](Texture& t) { TP::Star(t, {50, 52}, 40, 18, 5, kAccent); });
    std::shared_ptr<Sprite> coin = Paint100([](Texture& t) {
        TP::FillCircle(t, {50, 50}, 26, kAccent);
        TP::Ring(t, {50, 50}, 26, 5, Color{0.8f, 0.55f, 0.1f, 1});
    });
    std::shared_ptr<Sprite> spikes = Paint100([](Texture& t) { TP::Spikes(t, {8, 20, 84, 62}, 3, kDanger); });
    std::shared_ptr<Sprite> portal = Paint100([](Texture& t) { TP::Ring(t, {50, 50}, 38, 12, kMagic); });
    std::shared_ptr<Sprite> ricochet = Paint100([](Texture& t) {
        TP::FillRoundedRect(t, {8, 8, 84, 84}, 30, kMagic);
        TP::Arrow(t, {25, 50}, {78, 50}, 10, 22, 30, Color::White());
    });
    std::shared_ptr<Sprite> block = Paint100([](Texture& t) {
        TP::FillRoundedRect(t, {4, 4, 92, 92}, 10, Color{0.55f, 0.4f, 0.3f, 1});
        TP::FillRoundedRect(t, {16, 16, 68, 68}, 8, Color{0.68f, 0.5f, 0.36f, 1});
    });
    std::shared_ptr<Sprite> enemy = Paint100([](Texture& t) {
        TP::FillCircle(t, {50, 50}, 38, kDanger);
        // The eyes go on after the body, 14 pixels to either side of the centre.
        TP::FillCircle(t, {36, 58}, 8, Color::White());
        TP::FillCircle(t, {64, 58}, 8, Color::White());
    });
};

// The function-local static paints the whole set on the first call and keeps it until the program
// exits; later calls return the same sprites.
const Looks& GetLooks() {
    static const Looks looks;
    return looks;
}

// The casts are tried in turn and the first match wins, so a type derived from another listed one
// must be tested before it. In "return order = 0, l.wall" the comma operator sets the order first,
// then returns the sprite.
std::shared_ptr<Sprite> LookOf(game::level::BaseContentBehaviour<>& content, int& order) {
    using namespace game::level;
    const Looks& l = GetLooks();
    // The middle order holds for kinds that set none: walls take 0, finish and portals 1, enemies
    // 10.
    order = 5;
    if (dynamic_cast<WallContent*>(&content)) return order = 0, l.wall;
    if (dynamic_cast<FinishContent*>(&content)) return order = 1, l.finish;
    if (dynamic_cast<LevelCollectableObject*>(&content)) return l.star;
    if (dynamic_cast<game::meta::CollectableResource*>(&content)) return l.coin;
    if (dynamic_cast<SpikesObstacle*>(&content)) return l.spikes;
    if (dynamic_cast<PortalContent*>(&content)) return order = 1, l.portal;
    if (dynamic_cast<RicochetObstacle*>(&content)) return l.ricochet;
    if (dynamic_cast<MovingBlock*>(&content)) return l.block;
    if (dynamic_cast<DefaultEnemy*>(&content) || dynamic_cast<PatrolEnemy*>(&content) ||
        dynamic_cast<ChasingEnemy*>(&content) || dynamic_cast<ShooterEnemy*>(&content))
        return order = 10, l.enemy;
    return nullptr;
}

}  // namespace

void LevelPainter::Paint(game::level::LevelBehaviour& level) {
    game::level::GridBehaviour* grid = level.Grid();
    if (!grid) return;
    for (auto* content : grid->GetObjectsOfType<game::level::BaseContentBehaviour<>>()) {
        if (!content || dynamic_cast<game::play::PlayerBehaviour*>(content)) continue;
        GameObject& go = content->GetGameObject();
        // Children are searched as well, so content whose art sits on a child object does not get
        // a second sprite. This also makes a repeated Paint harmless for contents already given
        // one.
        if (go.GetComponentInChildren<Renderer>(true)) continue;
        int order = 0;
        std::shared_ptr<Sprite> look = LookOf(*content, order);
        // Checked before the component is added, so an unknown kind does not end up with an empty
        // renderer.
        if (!look) continue;
        auto* r = go.AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(look));
        r->SetSortingOrder(order);
    }
}

void LevelPainter::Awake() {
    _handler = game::play::LevelsLoader::LevelLoaded().Add(
        [](std::shared_ptr<game::data::Level>, game::level::LevelBehaviour& level) { Paint(level); });
}

void LevelPainter::OnDestroy() {
    // Without this the handler would outlive the painter, and each new painter would add one more
    // pass over every loaded level.
    game::play::LevelsLoader::LevelLoaded().Remove(_handler);
}

}  // namespace app
