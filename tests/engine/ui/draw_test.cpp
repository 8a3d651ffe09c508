// The interface pass on the null backend: fills, alpha down the tree, text placement and drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "support/rect_matcher.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using engine::render::DrawCommand;
using engine::render::DrawList;
using Kind = DrawCommand::Kind;

// Builds small canvas trees, sets properties on them and compares the resulting draw commands, not
// pixels, with values worked out by hand. Frame builds a draw list on the spot, while Triangles
// and Bounds narrow that list to one command and one box. The ordering test instead runs an engine
// frame and reads what the backend received. Expected positions rest on kS and kPixels, which hold
// only for a 450 × 800 window and a reference width of 1080 units. Tests with a case table reuse
// one scene for all their cases, so each pass has to set every property its case depends on.
class UiDrawTest : public testsupport::UiTest {
public:
    // Fills a local list straight from the render system without stepping the engine, so a
    // property set just before the call already shows in the result.
    DrawList Frame() {
        DrawList list;
        render::RenderSystem::Current().BuildFrame(list);
        return list;
    }
    // The one triangles command of the frame.
    DrawCommand Triangles() {
        DrawList list = Frame();
        std::vector<DrawCommand> found;
        for (auto& c : list.commands)
            if (c.kind == Kind::Triangles) found.push_back(c);
        // More than one triangles command fails the test without stopping it. With none, the
        // caller gets a default command whose vertices and indices are empty, and the tests use
        // that to recognise that nothing was drawn.
        EXPECT_LE(found.size(), 1u);
        return found.empty() ? DrawCommand{} : found.front();
    }
};

// The 400 × 200 unit image in the middle of the 450 × 800 window covers these pixels.
const float kS = 450.0f / 1080;
// In order x, y, width, height, this comes to about 141.67, 358.33, 166.67 and 83.33 pixels, with
// y counted upwards from the bottom of the window.
const Rect kPixels{225 - 200 * kS, 400 - 100 * kS, 400 * kS, 200 * kS};

Rect Bounds(const DrawCommand& c) {
    // The extremes start inside out so that the first vertex replaces all four. A command without
    // vertices would therefore give an inverted rectangle, so callers check the geometry first.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : c.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

TEST_F(UiDrawTest, RadialFillsAreFansCutAtTheCorners) {
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        size_t triangles;
        Vector2 end;  // where the sweep ends, in the rectangle's normalised coordinates
    };
    // A sweep needs one triangle for each corner it passes plus one for its end. Half a turn
    // clockwise from the bottom passes (0, 0) and (0, 1) and stops at (0.5, 1), which makes 3; a
    // full turn passes four corners, which makes 5. Angles are measured in the normalised square,
    // not in pixels: a tenth is 36°, ending at x = 0.5 - 0.5 · tan 36° ≈ 0.137 on the bottom edge,
    // and an eighth meets the corner although the image is twice as wide as it is high.
    const Case cases[] = {
        {0, Image::RadialBottom, true, 0, {}},
        {0.1f, Image::RadialBottom, true, 1, {0.5f - 0.5f * std::tan(36.0f * 3.14159265f / 180), 0}},
        {0.125f, Image::RadialBottom, true, 1, {0, 0}},    // one eighth ends on the corner
        {0.25f, Image::RadialBottom, true, 2, {0, 0.5f}},  // clockwise from the bottom: up the left side
        {0.25f, Image::RadialBottom, false, 2, {1, 0.5f}},
        {0.5f, Image::RadialBottom, true, 3, {0.5f, 1}},
        {0.5f, Image::RadialTop, true, 3, {0.5f, 0}},
        {0.25f, Image::RadialRight, true, 2, {0.5f, 0}},
        {0.75f, Image::RadialLeft, true, 4, {0.5f, 0}},
        {1, Image::RadialBottom, true, 5, {0.5f, 0}},
    };
    Canvas* canvas = MakeCanvas("canvas");
    Image* img = Picture("ring", canvas->GetGameObject(), {0, 0}, {400, 200});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Radial360);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.amount << " from " << c.origin << (c.clockwise ? " cw" : " ccw"));
        img->SetFillAmount(c.amount);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        DrawCommand cmd = Triangles();
        // This has to be fatal, because front() and back() below need vertices to read. An amount
        // of 0 leaves none, so that case stops after the count.
        ASSERT_EQ(cmd.indices.size() / 3, c.triangles);
        if (c.triangles == 0) continue;
        // The fan's centre is the rectangle's centre and its last rim point the end of the sweep.
        EXPECT_NEAR(cmd.vertices.front().position.x, 225, 1e-3f);
        EXPECT_NEAR(cmd.vertices.front().position.y, 400, 1e-3f);
        Vector2 end = cmd.vertices.back().position;
        // The normalised end is scaled into the image's pixels. A quarter clockwise from the
        // bottom ends at (0, 0.5), which is about (141.67, 400).
        EXPECT_NEAR(end.x, kPixels.x + c.end.x * kPixels.width, 1e-2f);
        EXPECT_NEAR(end.y, kPixels.y + c.end.y * kPixels.height, 1e-2f);
    }
}

TEST_F(UiDrawTest, AxisFillsClipTheQuadAndItsTexture) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect part;  // the drawn share of the rectangle, normalised
        Rect uv;    // u0, v0 (top), u1, v1 (bottom) as a rect from (u0, vTop) to (u1, vBottom)
    };
    using M = Image::FillMethod;
    // A fill crops the picture and never squeezes it, so the texture range follows the part that
    // stays. Filling 0.3 from the right draws x from 0.7 to 1 with u from 0.7 to 1. Positions
    // count up from the bottom but v counts down from the top, so the bottom quarter, y from 0 to
    // 0.25, carries v from 0.75 to 1.
    const Case cases[] = {
        {M::Horizontal, Image::Left, 0.3f, {0, 0, 0.3f, 1}, Rect::MinMax(0, 0, 0.3f, 1)},
        {M::Horizontal, Image::Right, 0.3f, {0.7f, 0, 0.3f, 1}, Rect::MinMax(0.7f, 0, 1, 1)},
        {M::Vertical, Image::Bottom, 0.25f, {0, 0, 1, 0.25f}, Rect::MinMax(0, 0.75f, 1, 1)},
        {M::Vertical, Image::Top, 0.25f, {0, 0.75f, 1, 0.25f}, Rect::MinMax(0, 0, 1, 0.25f)},
        {M::Horizontal, Image::Left, 1.5f, {0, 0, 1, 1}, Rect::MinMax(0, 0, 1, 1)},  // clamped to 1
    };
    Canvas* canvas = MakeCanvas("canvas");
    Image* img = Picture("bar", canvas->GetGameObject(), {0, 0}, {400, 200});
    img->SetType(Image::Type::Filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.method) << " origin " << c.origin << " " << c.amount);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        DrawCommand cmd = Triangles();
        // Six indices are the two triangles of one quad: an axis fill moves the quad's edges and
        // adds no geometry.
        ASSERT_EQ(cmd.indices.size(), 6u);
        EXPECT_THAT(Bounds(cmd),
                    testsupport::RectNear({kPixels.x + c.part.x * kPixels.width,
                                           kPixels.y + c.part.y * kPixels.height,
                                           c.part.width * kPixels.width, c.part.height * kPixels.height}));
        // The ranges start reversed, at the limits of texture space, so any coordinate between 0
        // and 1 narrows them correctly.
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (auto& v : cmd.vertices) {
            u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
            v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
        }
        EXPECT_THAT(Rect::MinMax(u0, v0, u1, v1), testsupport::RectNear(c.uv));
    }
    // The image is still a horizontal fill from the last case. At 0 it must give no indices,
    // whether or not a command is emitted for it.
    img->SetFillAmount(0);
    EXPECT_TRUE(Triangles().indices.empty());
    img->SetType(Image::Type::Simple);  // a simple image ignores the amount
    EXPECT_EQ(Triangles().indices.size(), 6u);
}

TEST_F(UiDrawTest, SlicedImagesKeepTheirBordersAtAnySize) {
    Canvas* canvas = MakeCanvas("canvas");
    // With the reference equal to the window the scale is 1, so the sizes and corners in the cases
    // can be compared with vertex positions directly.
    canvas->SetReferenceResolution({450, 800});  // a unit a pixel
    Image* img = Picture("panel", canvas->GetGameObject(), {0, 0}, {200, 100});
    // The texture, rectangle and border are changed on a copy, which leaves the sprite that the
    // image was created with untouched.
    auto sprite = std::make_shared<render::Sprite>(*img->GetSprite());
    sprite->texture = render::Texture::Create(40, 40);
    sprite->rect = {0, 0, 40, 40};
    sprite->border = {.left = 10, .bottom = 10, .right = 10, .top = 10};
    img->SetSprite(sprite);
    img->SetType(Image::Type::Sliced);
    struct Case {
        Vector2 size;
        float corner;  // units of the drawn corner
    };
    // In the last case two borders of 10 do not fit into 16 units, so both shrink by 16/20 and
    // each corner comes out 8 wide. The other two sizes have room and keep the full 10.
    for (const Case& c : {Case{{200, 100}, 10}, Case{{400, 60}, 10}, Case{{16, 16}, 8}}) {
        SCOPED_TRACE(c.size.x);
        img->Node().SetSizeDelta(c.size);
        DrawList list = Frame();
        ASSERT_EQ(list.Count(Kind::Triangles), 1u);
        const DrawCommand* t = nullptr;
        for (auto& k : list.commands)
            if (k.kind == Kind::Triangles) t = &k;
        // Two border lines each way cut the image into a grid of 4 × 4 vertices. Its 9 cells take
        // two triangles each, 9 · 6 = 54 indices. The vertex count is fatal because single
        // vertices are indexed below.
        ASSERT_EQ(t->vertices.size(), 16u);
        EXPECT_EQ(t->indices.size(), 54u);
        // The first row of the grid: the left edge, the corner's inner edge, the other corner, the right.
        const float x0 = 225 - c.size.x / 2;
        EXPECT_NEAR(t->vertices[1].position.x - x0, c.corner, 1e-3f);
        EXPECT_NEAR(t->vertices[3].position.x - t->vertices[2].position.x, c.corner, 1e-3f);
        // The texture coordinate stays at 0.25 even when the corner is drawn only 8 units wide: a
        // small panel shrinks its border on screen but still shows the whole border of the
        // picture.
        EXPECT_NEAR(t->vertices[1].uv.x, 0.25f, 1e-6f);  // the border's 10 of 40 texture pixels
        EXPECT_NEAR(t->vertices[0].uv.y, 1, 1e-6f);      // the bottom row of the picture
    }
}

TEST_F(UiDrawTest, AlphaMultipliesDownTheTree) {
    struct Case {
        const char* name;
        float outer, inner;
        bool innerEnabled;
        float expected;  // the image's drawn alpha; 0: not drawn at all
    };
    // The drawn alpha is the image's own 0.8 times the alpha of each enabled group above it. Two
    // halves give 0.8 · 0.5 · 0.5 = 0.2; with the inner group disabled its 0.1 drops out and 0.8 ·
    // 0.5 = 0.4 remains.
    const Case cases[] = {
        {"no groups at work", 1, 1, true, 0.8f},
        {"two halves", 0.5f, 0.5f, true, 0.2f},
        {"a disabled group does not count", 0.5f, 0.1f, false, 0.4f},
        {"a hidden group hides its subtree", 0, 1, true, 0},
    };
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* outer =
        Element("outer", canvas->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* inner = Element("inner", *outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* og = outer->AddComponent<CanvasGroup>();
    auto* ig = inner->AddComponent<CanvasGroup>();
    Image* img = Picture("icon", *inner, {0, 0}, {100, 100});
    img->SetColor({1, 1, 1, 0.8f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        og->SetAlpha(c.outer);
        ig->SetAlpha(c.inner);
        ig->SetEnabled(c.innerEnabled);
        DrawCommand cmd = Triangles();
        // At zero alpha the image must be left out of the list altogether, not drawn transparent,
        // so there are no vertex colours to compare.
        if (c.expected == 0) {
            EXPECT_TRUE(cmd.vertices.empty());
            continue;
        }
        ASSERT_FALSE(cmd.vertices.empty());
        for (auto& v : cmd.vertices) EXPECT_NEAR(v.color.a, c.expected, 1e-6f);
        // AlphaOf gives the product of the groups without the image's own colour, hence the
        // division: 0.2 / 0.8 = 0.25 for the two halves.
        EXPECT_NEAR(CanvasGroup::AlphaOf(img->GetGameObject()), c.expected / 0.8f, 1e-6f);
    }
}

TEST_F(UiDrawTest, TextIsPlacedByItsAlignmentAndScaledWithTheCanvas) {
    struct Case {
        render::TextAlignment alignment;
        float x;  // pixels
    };
    // The command's x is the edge or middle of the box that the alignment refers to: about 100,
    // 225 and 350 pixels for a box 600 units wide.
    const Case cases[] = {
        {render::TextAlignment::Left, 225 - 300 * kS},
        {render::TextAlignment::Center, 225},
        {render::TextAlignment::Right, 225 + 300 * kS},
    };
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* go =
        Element("title", canvas->GetGameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 120});
    auto* text = go->AddComponent<Text>();
    text->SetText("Level 1");
    text->SetFontSize(60);
    text->SetBold(true);
    text->SetColor({1, 1, 0, 0.5f});
    for (const auto& c : cases) {
        text->SetAlignment(c.alignment);
        DrawList list = Frame();
        ASSERT_EQ(list.Count(Kind::Text), 1u);
        auto it = std::find_if(list.commands.begin(), list.commands.end(),
                               [](auto& k) { return k.kind == Kind::Text; });
        EXPECT_EQ(it->text, "Level 1");
        EXPECT_NEAR(it->position.x, c.x, 1e-3f);
        // The box hangs from the top edge with its top 100 units down, and half its height adds 60
        // more: 800 - 160 · kS ≈ 733.33.
        EXPECT_NEAR(it->position.y, 800 - 160 * kS,
                    1e-3f);  // the middle of the 120-unit box under the top margin
        // The font size is in reference units, so 60 becomes 25 pixels here, and 50 once the
        // object's own scale of 2 is applied below.
        EXPECT_NEAR(it->pixelSize, 60 * kS, 1e-4f);
        EXPECT_EQ(it->alignment, c.alignment);
        EXPECT_TRUE(it->bold);
        EXPECT_EQ(it->color, (Color{1, 1, 0, 0.5f}));
    }
    go->GetTransform().SetLocalScale({2, 2, 1});  // a pop-in animation scales the text too
    const DrawList scaled = Frame();
    auto it = std::find_if(scaled.commands.begin(), scaled.commands.end(),
                           [](auto& k) { return k.kind == Kind::Text; });
    ASSERT_NE(it, scaled.commands.end());
    EXPECT_NEAR(it->pixelSize, 120 * kS, 1e-4f);
}

TEST_F(UiDrawTest, TheInterfaceDrawsOverTheWorldInCanvasAndHierarchyOrder) {
    GameObject* cam = GameObject::Create("camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<render::Camera>()->SetOrthographic(true);
    auto* world = GameObject::Create("world")->AddComponent<render::SpriteRenderer>();
    world->SetSprite(render::Sprite::Create(render::Texture::Create(4, 4)));
    // Drawn textures are turned back into names through this map, so a sprite created by hand has
    // to be entered in it as well.
    textures[world->GetSprite()->texture.get()] = "world";

    Canvas* hud = MakeCanvas("hud", 0);
    Canvas* dialogs = MakeCanvas("dialogs", 10);  // created second, drawn on top by its order
    Canvas* early = MakeCanvas("overlay", 20);
    // The canvas is created with order 20 and changed afterwards, so the pass has to go by the
    // current order and not the one given at creation.
    early->SetSortingOrder(-5);  // an order below the others draws first
    Picture("backdrop", early->GetGameObject(), {0, 0}, {100, 100});

    Image* bar = Picture("bar", hud->GetGameObject(), {0, 0}, {100, 100});
    Picture("bar-icon", bar->GetGameObject(), {0, 0}, {50, 50});
    Picture("counter", hud->GetGameObject(), {0, 0}, {100, 100});
    Picture("hidden", hud->GetGameObject(), {0, 0}, {100, 100})->GetGameObject().SetActive(false);

    Image* dialog = Picture("dialog", dialogs->GetGameObject(), {0, 0}, {600, 600});
    Picture("ok", dialog->GetGameObject(), {0, -200}, {200, 100});
    // The list has no graphic, so it shows up only as the clip around its item, which is 600 units
    // wide against the list's 400.
    GameObject* list = Element("list", dialog->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0, 0}, {400, 200});
    list->AddComponent<RectMask>();
    Picture("item", *list, {0, 0}, {600, 100});
    Picture("close", dialog->GetGameObject(), {250, 250}, {80, 80});
    Image* closed = Picture("closed-dialog", dialogs->GetGameObject(), {0, 0}, {100, 100});
    // The canvas sits on the same object as the image, so disabling it hides that image too and
    // not just children.
    closed->GetGameObject().AddComponent<Canvas>()->SetEnabled(false);

    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"world", "backdrop", "bar", "bar-icon", "counter",
                                                      "dialog", "ok", "item", "close"}));
    // The masked item is clipped to the list's pixels, and the clip is lifted after it.
    const auto& cmds = backend->LastFrame().commands;
    std::vector<std::string> shape;
    for (auto& c : cmds) {
        // A clip command with no width lifts the current clip. Textured triangles are recorded by
        // name between the clips, so the list shows which drawings fall under which clip.
        if (c.kind == Kind::Clip) shape.push_back(c.rect.width > 0 ? "clip" : "unclip");
        if (c.kind == Kind::Triangles && c.texture) shape.push_back(textures.at(c.texture.get()));
    }
    EXPECT_EQ(shape,
              (std::vector<std::string>{"clip", "world", "unclip", "backdrop", "bar", "bar-icon", "counter",
                                        "dialog", "ok", "clip", "item", "unclip", "close"}));
    // (the first clip is the camera's view)
    auto clip = std::find_if(cmds.rbegin(), cmds.rend(),
                             [](auto& c) { return c.kind == Kind::Clip && c.rect.width > 0; });
    EXPECT_THAT(clip->rect, testsupport::RectNear({225 - 200 * kS, 400 - 100 * kS, 400 * kS, 200 * kS}));

    // Moving an element among its siblings changes its place in the drawing; so does the canvas order.
    bar->GetTransform().SetAsLastSibling();
    // The bar takes its icon along behind the counter, and order 50 puts the whole hud after the
    // dialogs at 10. The backdrop keeps its place at -5.
    hud->SetSortingOrder(50);
    Frames(1);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"world", "backdrop", "dialog", "ok", "item", "close",
                                                      "counter", "bar", "bar-icon"}));
}

TEST_F(UiDrawTest, ACollapsedMaskShowsNothingBelowIt) {
    Canvas* canvas = MakeCanvas("canvas");
    // Both anchors lie on one point, so the size is the size delta alone: zero wide and 40 high.
    GameObject* mask =
        Element("mask", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {0, 40});
    mask->AddComponent<RectMask>();
    Picture("fill", *mask, {0, 0}, {400, 40});
    DrawList list = Frame();
    EXPECT_EQ(list.TriangleCount(), 0u);  // an empty clip would mean the whole screen
    // With the pivot on its left edge the mask opens to the right. The fill then comes back as a
    // quad of two triangles.
    mask->GetComponent<RectNode>()->SetSizeWithCurrentAnchors(RectNode::Axis::Horizontal, 100);
    EXPECT_EQ(Frame().TriangleCount(), 2u);
}

}  // namespace
