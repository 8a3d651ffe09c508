// Text layout: lines wrapped and fonts shrunk to stay inside the rectangle, lines placed and turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/text_metrics.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using engine::render::DrawCommand;
using engine::render::TextMetrics;

// Lays out strings in labels of known size and checks the result from two sides: the Layout that
// ComputeLayout() returns, in canvas units, and the text commands of a freshly built frame, in
// screen pixels. Label() makes the element, a test then sets wrapping, best fit or a turn, and
// Texts() collects what would be drawn. kS turns units into pixels so that the two sides can be
// compared.
class TextLayoutTest : public testsupport::UiTest {
public:
    TextLayoutTest() { canvas = MakeCanvas("canvas"); }

    Text* Label(Vector2 size, const std::string& s, float fontSize) {
        GameObject* go =
            Element("label", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* t = go->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
    // Builds a frame into a list of its own, so a test sees its latest settings without running
    // Frames(). The commands are copied out because the list ends with the call, and they keep
    // their drawing order, which lets drawn[i] be matched with line i.
    std::vector<DrawCommand> Texts() {
        render::DrawList list;
        render::RenderSystem::Current().BuildFrame(list);
        std::vector<DrawCommand> out;
        for (auto& c : list.commands)
            if (c.kind == DrawCommand::Kind::Text) out.push_back(c);
        return out;
    }
    static float Width(const std::string& s, float size, bool bold = false) {
        return TextMetrics::Approximate(s, size, bold).x;
    }

    Canvas* canvas;
    // Pixels per canvas unit on the 450 pixel wide screen: a 40-unit font is drawn at about 16.67
    // pixels. It holds while a test leaves the canvas at the reference resolution it was made
    // with.
    const float kS = 450.0f / 1080;
};

TEST_F(TextLayoutTest, WrappedLinesKeepInsideTheWidthAndStackWithoutOverlapping) {
    const std::string sentence = "Enemies and traps stop for 20 seconds, every one of them.";
    Text* text = Label({400, 400}, sentence, 40);
    text->SetWrap(true);
    Text::Layout layout = text->ComputeLayout();
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const std::string& line : layout.lines) {
        EXPECT_LE(Width(line, 40), 400.0f) << line;
        // Joining the lines with single spaces must give the sentence back, so wrapping may drop
        // the space at a break but may not lose, repeat or split a word.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, sentence);
    EXPECT_TRUE(layout.fits);
    EXPECT_FLOAT_EQ(layout.fontSize, 40);

    // Drawn one command a line, a line height apart, centred on the rectangle's middle.
    auto drawn = Texts();
    ASSERT_EQ(drawn.size(), layout.lines.size());
    const float step = 40 * TextMetrics::kLineHeight * kS;
    const float n = static_cast<float>(drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].text, layout.lines[i]);
        // Screen y grows upwards, so the first line has the largest y. With three lines the
        // offsets from the middle at 400 are +step, 0 and -step.
        EXPECT_NEAR(drawn[i].position.y, 400 + step * ((n - 1) / 2 - static_cast<float>(i)), 1e-3f);
        EXPECT_NEAR(drawn[i].pixelSize, 40 * kS, 1e-4f);
    }

    // A word wider than the line is broken between its letters; a new line mark always breaks.
    text->SetText("Supercalifragilistic\nfun");
    // At 200 units the 20-letter word needs at least two lines, and "fun" takes one more, hence
    // the minimum of three.
    text->GetComponent<RectNode>()->SetSizeDelta({200, 400});
    layout = text->ComputeLayout();
    ASSERT_GE(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines.back(), "fun");
    for (const std::string& line : layout.lines) EXPECT_LE(Width(line, 40), 200.0f) << line;
}

TEST_F(TextLayoutTest, BestFitShrinksTheFontOnlyAsFarAsNeeded) {
    struct Case {
        const char* text;
        Vector2 box;
        bool wrap;
        bool shrinks;
    };
    const Case cases[] = {
        {"Gold", {400, 100}, false, false},
        {"Secret entrance", {200, 100}, false, true},
        {"Shows where the hidden room is entered.", {300, 150}, true, true},
        {"Power", {100, 30}, false, true},  // the height decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text* text = Label(c.box, c.text, 48);
        text->SetWrap(c.wrap);
        text->SetBestFit(true, 8);
        Text::Layout layout = text->ComputeLayout();
        EXPECT_TRUE(layout.fits);
        EXPECT_LE(layout.width, c.box.x + 0.01f);
        EXPECT_LE(layout.height, c.box.y + 0.01f);
        if (c.shrinks) {
            EXPECT_LT(layout.fontSize, 48);
            // Not much smaller than needed: a size 3% larger would not fit.
            text->SetBestFit(false);
            // The layout was returned by value, so it still holds the shrunk size after best fit
            // is switched off. If best fit chose 24, for instance, a fixed 24.72 must overflow.
            text->SetFontSize(layout.fontSize * 1.03f);
            EXPECT_FALSE(text->ComputeLayout().fits);
        } else {
            EXPECT_FLOAT_EQ(layout.fontSize, 48);
        }
        Object::Destroy(text->GetGameObject());
        Frames(1);
    }
}

TEST_F(TextLayoutTest, TheTextTurnsWithItsTransform) {
    GameObject* wheel = Element("wheel", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 0}, {600, 600});
    GameObject* go = Element("prize", *wheel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {200, 80});
    auto* text = go->AddComponent<Text>();
    text->SetText("10 gold");
    text->SetFontSize(40);
    // Wheel and label both have their pivot in the middle, so a quarter turn takes the label's
    // offset from (200, 0) to (0, 200), which is about 83.3 pixels above the screen's middle.
    wheel->GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto drawn = Texts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].rotation, 90, 1e-3f);
    // The label 200 units right of the wheel's middle stands 200 units above it once turned.
    EXPECT_NEAR(drawn[0].position.x, 225, 1e-3f);
    EXPECT_NEAR(drawn[0].position.y, 400 + 200 * kS, 1e-3f);
    wheel->GetTransform().SetLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(Texts()[0].rotation, 0);
}

}  // namespace
