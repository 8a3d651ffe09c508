// The floating number over enemies (and the hero): a text object whose number changes by a short text tween.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/level/i_score_renderer.h"

namespace game::level {

// The label's text, kept on its own object so showing and hiding is activating that object.
class ScoreText final : public engine::Component {
public:
    const std::string& Text() const { return _text; }
    // Also shown by a text renderer on the same object, when there is one.
    void SetText(std::string text);

private:
    std::string _text;
};

class ScoreRenderer final : public IScoreRenderer {
public:
    void SetText(ScoreText& text) { _text = &text; }
    ScoreText* Text() const { return _text.Get(); }
    // Stops a running change (not completing it) and tweens the text to the number over animationDuration.
    void Render(int score) override;
    void Show(float localAngleZ) override;
    void Hide() override;
    bool IsShown() const;

    float animationDuration = 0.2f;

private:
    engine::Ref<ScoreText> _text;
    engine::tween::Tween scoreTween;
};

}  // namespace game::level
