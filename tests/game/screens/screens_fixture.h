// Interface tests of the game's screens: the game installed on a headless engine with a queued platform
// (taps by frame), saved data in the test's folder, the game's sound on the null device, and one canvas.
#pragma once

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/input_system.h"
#include "engine/ui/rect_node.h"
#include "game/data/game_settings.h"
#include "game/game_audio.h"
#include "game/screens/look/ui_kit.h"
#include "game/support/ads_test_support.h"
#include "game/support/game_fixture.h"
#include "tests/engine/platform/platform_fakes.h"

namespace screenstest {

class ScreensTest : public testsupport::GameTest {
protected:
    ScreensTest() {
        auto p = std::make_unique<testsupport::QueuedPlatform>();
        queue = p->queue;
        engine->Service<engine::platform::InputSystem>().SetBackend(std::move(p));
        db = std::make_unique<testsupport::ScopedDb>();
        game::GameAudio::Current().Start(SLIDEMAZE_TEST_ASSETS);
        game::data::GameSettings::Initialize(game::data::Db::Instance().GameSettings(),
                                             game::GameAudio::Current().Mixer());
        canvas = game::screens::UiKit::MakeCanvas("Canvas");
    }
    ~ScreensTest() override { game::data::GameSettings::Reset(); }

    engine::Transform& Root() { return canvas->GetTransform(); }
    // A press on the next frame and a release on the one after, at the middle of the element; runs both.
    void Tap(const engine::GameObject& element) {
        Frames(1);  // laid out where it stands now
        const engine::Vector2 p = element.GetComponent<engine::ui::RectNode>()->ScreenRect().Center();
        const int f = engine::Time::FrameCount() + 1;
        using T = engine::platform::PlatformEvent::Type;
        (*queue)[f].push_back(engine::platform::PlatformEvent::Pointer(T::PointerDown, 0, p));
        (*queue)[f + 1].push_back(engine::platform::PlatformEvent::Pointer(T::PointerUp, 0, p));
        Frames(2);
    }
    template <class C>
    void Tap(const C& component) {
        Tap(component.GetGameObject());
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    engine::audio::NullAudioBackend& Audio() {
        return *engine->Service<engine::audio::AudioSystem>().Recorder();
    }
    // How many times the clip was started.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& p : Audio().Played()) n += p.clip == clip;
        return n;
    }

    std::shared_ptr<std::map<int, std::vector<engine::platform::PlatformEvent>>> queue;
    std::unique_ptr<testsupport::ScopedDb> db;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace screenstest
