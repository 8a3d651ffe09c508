// The settings dialog of a level: sound, music and vibration switches that act at once, the privacy
// page, the way back to the level and the way out to the main menu.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/foundation/bool_state.h"
#include "game/screens/look/screen_art.h"
#include "game/screens/views/view_base.h"

namespace game::screens {

class SettingsScreen : public ViewBase {
public:
    // The address of the privacy-policy page: a setting of the build (SLIDEMAZE_PRIVACY_POLICY_URL).
    static const std::string PRIVACY_POLICY;

    struct Parts {
        Sprite activeSound, inactiveSound, activeMusic, inactiveMusic, activeVibro, inactiveVibro;
        // The toggles show their state with the image on the button's own object.
        engine::Ref<engine::ui::Button> soundButton, musicButton, vibroButton;
        engine::Ref<engine::ui::Button> continueButton, restartButton, closeButton, privacyPolicyButton;
    };
    // Wires the buttons and shows the three switches as the player settings have them.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    // Continue and close.
    engine::Event<> ContinueClicked;
    // The restart button: the game screen leaves the level for the main menu.
    engine::Event<> ExitClicked;

    bool Sound() const { return _sound && _sound->State(); }
    bool Music() const { return _music && _music->State(); }
    bool Vibration() const { return _vibro && _vibro->State(); }

    void OnDestroy() override;

protected:
    // Reports the screen to analytics and shows the switches as the settings have them now.
    void OnShown() override;

private:
    using State = foundation::BoolState<Sprite>;
    void SetSoundState(bool isActive, const Sprite& icon);
    void SetMusicState(bool isActive, const Sprite& icon);
    void SetVibroState(bool isActive, const Sprite& icon);
    static void SetIcon(const engine::Ref<engine::ui::Button>& button, const Sprite& sprite);
    // Reads the three settings into the switches and draws each one's icon, changing no setting.
    void ShowSettings();

    Parts _parts;
    std::optional<State> _sound, _music, _vibro;
    struct Wire {
        engine::Ref<engine::ui::Button> button;
        engine::EventHandlerId id;
    };
    std::vector<Wire> _wires;
};

}  // namespace game::screens
