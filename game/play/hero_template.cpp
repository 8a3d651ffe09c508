// The hero's template.
#include "game/play/hero_template.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_painter.h"
#include "game/foundation/slime_move_effect.h"
#include "game/foundation/slime_trail_particles.h"
#include "game/level/i_score_renderer.h"
#include "game/level/layers.h"
#include "game/play/curve_movement.h"
#include "game/play/damageable_provider.h"
#include "game/play/hero_slime.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"
#include "game/play/player_view.h"
#include "game/play/screen_input_provider.h"

namespace game::play {

namespace {

using namespace engine;
using namespace engine::render;

// Builds the hero as a small object tree: a root with the body, collider and behaviours, and
// children for the drawn view, the score text and the slime. RegisterHeroTemplate hands BuildHero
// to the catalogue. BuildHero adds the components first and wires them through their defs last,
// because the defs point at one another. The round sprite and the slime trail template live in
// function statics and are shared by the heroes built; the score, mover and input are made anew
// for each hero.
constexpr int kPlayerLayer = level::Layers::kPlayerLayer;
const Color kHeroColor{0.35f, 0.85f, 0.65f, 1};

// The number over the hero.
class ScoreLabel final : public level::IScoreRenderer {
public:
    explicit ScoreLabel(Ref<TextRenderer> text) : _text(std::move(text)) {}
    void Render(int score) override {
        // Written even while the label is hidden, so the next Show already has the latest number.
        // When Get() yields null, the call does nothing.
        if (TextRenderer* t = _text.Get()) t->SetText(std::to_string(score));
    }
    void Show(float localAngleZ) override {
        if (TextRenderer* t = _text.Get()) {
            t->SetEnabled(true);
            // The angle is negated to turn the text against the rotation it is given: 90 sets a
            // local z of -90.
            t->GetTransform().SetLocalEulerAngles({0, 0, -localAngleZ});
        }
    }
    void Hide() override {
        // Only the renderer is switched off; the text and the rotation stay as they were last set.
        if (TextRenderer* t = _text.Get()) t->SetEnabled(false);
    }

private:
    Ref<TextRenderer> _text;
};

// The view drawn as a round body tinted by the overlay.
class DrawnPlayerView final : public PlayerView {
public:
    // Assigned by BuildHero right after the component is added; until then OnAppearanceChanged
    // returns early.
    Ref<SpriteRenderer> body;

protected:
    void OnAppearanceChanged() override {
        SpriteRenderer* r = body.Get();
        if (!r) return;
        r->SetEnabled(Visible());
        const Color o = OverlayColor();
        const float f = OverlayFactor();
        // Each channel blends from the hero's colour to the overlay by the factor: 0 keeps the
        // hero's colour, 1 gives the overlay's. Half way to white, red is 0.35 + (1 - 0.35) * 0.5
        // = 0.675. Alpha is fixed at 1, so the overlay's own alpha has no effect.
        r->SetColor({kHeroColor.r + (o.r - kHeroColor.r) * f, kHeroColor.g + (o.g - kHeroColor.g) * f,
                     kHeroColor.b + (o.b - kHeroColor.b) * f, 1});
    }
};

// A slime drop trail: drops shed along the baked trail's edges for two and a half seconds, sagging and
// fading.
foundation::TemplatePtr SlimeTrailTemplate() {
    // Made once, on the first call; later calls return the same pointer. The build function inside
    // it still creates a new object each time it runs.
    static const foundation::TemplatePtr trail = [] {
        auto t = std::make_shared<assets::ObjectTemplate>();
        t->address = "LevelObjects/Fx/SlimeTrail" + std::string(assets::AssetCatalogue::TemplateSuffix);
        t->build = [](Transform* parent) {
            GameObject* go = GameObject::Create("SlimeTrail", parent);
            auto* drops = go->AddComponent<ParticleSystem>();
            engine::anim::ParticleEmitterDef def;
            def.maxParticles = 256;
            def.duration = 2.5f;
            def.directionDegrees = 270;
            def.spreadDegrees = 120;
            def.speedMin = 0.05f;
            def.speedMax = 0.3f;
            def.lifetimeMin = 0.8f;
            def.lifetimeMax = 1.6f;
            def.sizeMin = 0.16f;
            def.sizeMax = 0.28f;
            def.endSizeFactor = 0.5f;
            // Over the longest life of 1.6 seconds this pulls a drop down by about 0.5 * 0.4 * 1.6
            // * 1.6 = 0.51 units, on top of its starting speed.
            def.gravity = {0, -0.4f};
            def.colorOverLife = {
                {0, {0.62f, 1, 0.3f, 1}}, {0.7f, {0.5f, 0.9f, 0.25f, 0.8f}}, {1, {0.4f, 0.8f, 0.2f, 0}}};
            def.seed = 11;
            drops->SetDef(std::move(def));
            drops->SetSortingOrder(15);
            // Takes the particle system by reference, so that has to be added first; both sit on
            // the same object.
            go->AddComponent<foundation::SlimeTrailParticles>(*drops);
            return go;
        };
        return t;
    }();
    return trail;
}

// The slime probe under the hero, with one trail template per side it can slide along.
void AddSlime(GameObject& root, GameObject& pivot, std::shared_ptr<IMovement> mover, LayerMask surfaces) {
    GameObject* go = GameObject::Create("Slime", &root.GetTransform());
    go->SetLayer(kPlayerLayer);
    auto* line = go->AddComponent<LineRenderer>();
    line->SetWidth(0.12f);
    line->SetEnabled(false);  // only bakes the trails' meshes
    auto* effect = go->AddComponent<foundation::SlimeMoveEffect>();
    effect->SetLine(*line);
    effect->SetLayerMask(surfaces);
    std::vector<foundation::ParticleTemplateData> templates;
    // These are the same four axis directions that HeroSlime snaps the pivot's up to. All four
    // entries share one template, so the trail looks alike on each side.
    for (const Vector2 side : {Vector2{0, -1}, Vector2{0, 1}, Vector2{-1, 0}, Vector2{1, 0}})
        templates.push_back({side, SlimeTrailTemplate()});
    effect->SetTemplates(std::move(templates));
    // HeroSlime sits on the root while the effect it drives sits on the child. It shares ownership
    // of the mover with the hero.
    root.AddComponent<HeroSlime>(
        HeroSlime::Def{.effect = effect, .movement = std::move(mover), .pivot = &pivot});
}

// Painted when first drawn: a headless run paints none.
std::shared_ptr<Sprite> HeroSprite() {
    // White fill leaves the renderer's colour in charge of the tint. The circle's radius of 42
    // around the centre 50 leaves 8 pixels free at each edge of the 100 pixel texture.
    static std::shared_ptr<Sprite> sprite = TexturePainter::MakeSpritePaintedOnUse(100, 100, [](Texture& t) {
        TexturePainter::FillCircle(t, {50, 50}, 42, Color::White());
        TexturePainter::Ring(t, {50, 50}, 42, 5, Color{0.8f, 0.8f, 0.8f, 1});
    });
    return sprite;
}

GameObject* BuildHero(Transform* parent) {
    GameObject* root = GameObject::Create("Player", parent);
    root->SetLayer(kPlayerLayer);
    auto* hero = root->AddComponent<PlayerBehaviour>();
    auto* body = root->AddComponent<physics::Rigidbody>();
    auto* frame = root->AddComponent<physics::SphereCollider>(
        physics::SphereColliderDef{.radius = 0.4f, .isTrigger = true});
    auto* provider = root->AddComponent<DamageableProvider>();
    auto* movement = root->AddComponent<MovementBehaviour>();

    // The pivot is a separate child so that the view can turn without turning the root's collider.
    // MovementBehaviour and HeroSlime both receive it, and HeroSlime reads its up direction.
    GameObject* pivot = GameObject::Create("View", &root->GetTransform());
    pivot->SetLayer(kPlayerLayer);
    auto* sprite = pivot->AddComponent<SpriteRenderer>();
    sprite->SetSprite(HeroSprite());
    sprite->SetColor(kHeroColor);
    sprite->SetSortingOrder(20);
    auto* view = pivot->AddComponent<DrawnPlayerView>();
    view->body = sprite;

    // Hangs from the root, not from the pivot, so turning the pivot does not carry the number
    // round with it. Its sorting order of 21 is one above the body's 20.
    GameObject* label = GameObject::Create("Score", &root->GetTransform());
    label->GetTransform().SetLocalPosition({0, 0, -0.1f});
    auto* text = label->AddComponent<TextRenderer>();
    text->SetFontSize(0.42f);
    text->SetBold(true);
    text->SetColor({0.08f, 0.12f, 0.18f, 1});
    text->SetSortingOrder(21);

    // The collision mask is every layer except the hero's own, so the hero's own collider is left
    // out. If the layer were 3, 1u << 3 is 8 and ~8 clears just that bit.
    auto scores = std::make_shared<PlayerScores>(PlayerScores::Def{
        .rigidbody = body, .frame = frame, .collisionLayers = LayerMask{~(1u << kPlayerLayer)}});
    // Quick start, soft arrival: out-quad (slope 2 at the start, flat at the end).
    auto curve = anim::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});
    // One mover goes to both the slime and the hero: HeroSlime watches IsMove on it, so a second
    // instance would leave the slime unaware of the hero's slides.
    auto mover = std::make_shared<CurveMovement>(
        CurveMovement::Def{.rigidbody = body, .speed = kHeroSpeed, .animationCurve = curve});
    const LayerMask blocking = LayerMask::GetMask({"Default", "Walls"});
    AddSlime(*root, *pivot, mover, blocking);
    // The enemies mask contains the blocking layers too, so a query made with it can also return a
    // wall, not just an enemy.
    movement->SetDef({.player = hero,
                      .pivot = pivot,
                      .platformsMask = blocking,
                      .enemiesMask = blocking | LayerMask::GetMask({"Enemies"}),
                      .checkEnemyDistance = 5});
    // The local shared pointers end with this function; the copies held in the defs keep the
    // scores and the mover alive.
    hero->SetDef({.input = std::make_shared<ScreenInputProvider>(),
                  .movement = mover,
                  .movementBehaviour = movement,
                  .scores = scores,
                  .damageableProvider = provider,
                  .scoreRenderer = std::make_shared<ScoreLabel>(text),
                  .view = view});
    return root;
}

}  // namespace

void RegisterHeroTemplate(assets::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(
        "LevelObjects/Main/Player" + std::string(assets::AssetCatalogue::TemplateSuffix), BuildHero,
        {"lvlObject"});
}

}  // namespace game::play
