// The developer screen for trying haptics (development builds only): one button per preset, and an editor
// for custom patterns of durations and amplitudes. Application-lifetime ads are off while it is open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/game_info.h"
#include "game/screens/dev/dev_slider.h"
#include "game/screens/dev/dev_text_field.h"

namespace game::screens {

class AnimatedButton;

class VibrationScreen final : public engine::Component {
public:
    struct Def {
        engine::Ref<engine::ui::Canvas> canvas;
        std::vector<engine::Ref<AnimatedButton>> defaultVibration;  // at least one per preset
        engine::Ref<DevTextField> patter, amplitude;
        engine::Ref<DevSlider> patternSlider, amplitudeSlider;
        engine::Ref<AnimatedButton> patternPlus, patternMinus, amplitudePlus, amplitudeMinus, play, close;
        engine::Ref<engine::ui::Text> message;  // why a pattern did not play
        bool developmentBuild = kDevelopmentBuild;
    };
    explicit VibrationScreen(Def def) : _def(std::move(def)) {}

    // The nearest multiple of n, a remainder of exactly n / 2 going down.
    static float Round(float v, float n);
    static void SetLast(std::vector<float>& list, float v);
    // Each value followed by one space.
    static std::string ToString(const std::vector<float>& list);
    // Splits at spaces, skipping empty parts (a trailing space adds none); false, with the message, at the
    // first part that is not a number.
    static bool CheckPattern(const std::string& patternText, const std::string& amplitudeText,
                             std::string& message);

    void SetDevelopmentBuild(bool on) { _def.developmentBuild = on; }
    void Show();
    void Hide();
    bool IsShown() const;
    // Plays the typed pattern, or says why it cannot.
    void Play();

    // The parts a test drives.
    const Def& Parts() const { return _def; }
    const std::vector<float>& PatternParts() const { return _patternParts; }
    const std::vector<float>& AmplitudeParts() const { return _amplitudeParts; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Editor {
        engine::Ref<DevTextField> text;
        engine::Ref<DevSlider> slider;
        std::vector<float>* parts;
        float step;
    };
    void Wire(const Editor& editor, const engine::Ref<AnimatedButton>& plus,
              const engine::Ref<AnimatedButton>& minus);
    void SetMessage(const std::string& text);

    Def _def;
    std::vector<float> _patternParts;
    std::vector<float> _amplitudeParts;
};

class VibrationScreenLook {
public:
    static constexpr int kSortingOrder = 900;
    static VibrationScreen* Build();
};

}  // namespace game::screens
