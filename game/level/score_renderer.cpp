// Score label.
#include "game/level/score_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tweens.h"

namespace game::level {

// Keeps a label's string in ScoreText and drives it from ScoreRenderer. Render starts a tween that
// reads the current text as its start and writes each step back through SetText, which passes it
// on to the text renderer if there is one. Showing and hiding leave the text as it is. With no
// live label, Render, Show and Hide change no text or object.
void ScoreText::SetText(std::string text) {
    _text = std::move(text);
    if (auto* r = GetComponent<engine::render::TextRenderer>()) r->SetText(_text);
}

void ScoreRenderer::Render(int score) {
    // Two running tweens would both write the label, so the old one ends first; the new one starts
    // from the text reached so far.
    scoreTween.Kill(false);
    ScoreText* text = _text.Get();
    if (!text) return;
    // The tween runs on after this call, so its lambdas test a Ref instead of holding the raw
    // pointer.
    engine::Ref<ScoreText> ref(text);
    scoreTween = engine::tween::Tweens::To<std::string>([ref] { return ref ? ref->Text() : std::string(); },
                                                        [ref](const std::string& v) {
                                                            if (ScoreText* t = ref.Get()) t->SetText(v);
                                                        },
                                                        std::to_string(score), animationDuration)
                     .SetTarget(engine::tween::TweenTarget(*text));
}

void ScoreRenderer::Show(float localAngleZ) {
    if (ScoreText* t = _text.Get()) {
        // An angle of 90 gives a local turn of -90, which cancels a parent's turn of 90 about z.
        t->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -localAngleZ));
        t->GetGameObject().SetActive(true);
    }
}

void ScoreRenderer::Hide() {
    if (ScoreText* t = _text.Get()) t->GetGameObject().SetActive(false);
}

bool ScoreRenderer::IsShown() const {
    ScoreText* t = _text.Get();
    return t && t->GetGameObject().ActiveSelf();
}

}  // namespace game::level
