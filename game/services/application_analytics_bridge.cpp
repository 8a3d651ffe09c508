// Frame rate, errors and session end for the analytics.
#include "game/services/application_analytics_bridge.h"

#include <mutex>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/db.h"
#include "game/meta/resources_config.h"
#include "game/services/analytics.h"

namespace game::services {

// Takes the error and exception lines of the log, from whichever thread writes them, for the bridge to
// report on the main thread.
class ApplicationAnalyticsBridge::ErrorSink final : public engine::ILogSink {
public:
    // Other log types return before the lock is taken. The message is only a view, so its text is
    // copied into the queue.
    void Write(engine::LogType type, std::string_view message) override {
        if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
        std::lock_guard<std::mutex> lock(_mutex);
        _pending.emplace_back(message);
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping in an empty vector keeps the lock short: the caller reports without holding it,
        // so an error logged during reporting can enter Write and waits for the next Take.
        return std::exchange(_pending, {});
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _pending;
};

void ApplicationAnalyticsBridge::Awake() {
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetGameObject());
}

void ApplicationAnalyticsBridge::Start() {
    _frameIndex = 0;
    _time = engine::Time::UnscaledElapsed();
    engine::Ref<ApplicationAnalyticsBridge> self(this);
    // The getter stays stored in the analytics state, so it tests the reference on each call
    // instead of holding a bare this.
    Analytics::Game::SetCoinsGetter([self] { return self ? self->Coins() : 0; });
    _errors = std::make_shared<ErrorSink>();
    engine::Debug::AddSink(_errors);
}

void ApplicationAnalyticsBridge::OnDestroy() {
    if (_errors) engine::Debug::RemoveSink(_errors);
    // With no sink left, ReportErrors returns at once.
    _errors.reset();
}

int ApplicationAnalyticsBridge::Coins() const {
    std::shared_ptr<data::User> user = data::Db::Instance().User();
    if (!user || !_resourcesConfig) return 0;
    int coins = 0;
    user->Resources().TryGetValue(_resourcesConfig->GetCoinsResource().ID(), coins);
    return coins;
}

void ApplicationAnalyticsBridge::Update() {
    _frameData[static_cast<std::size_t>(_frameIndex++)] = engine::Time::UnscaledDeltaTime();
    // A sample closes after one second of unscaled time or at kFrames frames, whichever comes
    // first. The second condition keeps the index bounded at very high frame rates.
    if (engine::Time::UnscaledElapsed() - _time >= 1.0 || _frameIndex >= kFrames) WriteSample();
    ReportErrors();
}

void ApplicationAnalyticsBridge::WriteSample() {
    float sum = 0;
    for (int i = 0; i < _frameIndex; ++i) sum += _frameData[static_cast<std::size_t>(i)];
    // Frame times are averaged first and then inverted. Frames of 0.01 s and 0.03 s have a mean of
    // 0.02 s and give 50 fps, whereas averaging their rates would give about 67. A mean of 0 adds
    // no sample, which avoids dividing by zero.
    const float mean = _frameIndex > 0 ? sum / static_cast<float>(_frameIndex) : 0.0f;
    if (mean > 0) Analytics::Performance::AddFPS(1.0f / mean);
    _frameIndex = 0;
    _time = engine::Time::UnscaledElapsed();
}

void ApplicationAnalyticsBridge::ReportErrors() {
    if (!_errors) return;
    // A message text is sent only the first time it is seen by this component, so an error
    // repeated every frame yields one event.
    for (std::string& message : _errors->Take())
        if (_reported.insert(message).second) Analytics::Performance::LogError(message, "");
}

// Exceptions are logged here so that a failed report does not escape into the focus or quit
// callback. Without a user the total of levels played is 0.
void ApplicationAnalyticsBridge::ReportSessionEnd() {
    try {
        data::Db& db = data::Db::Instance();
        std::shared_ptr<data::User> user = db.User();
        Analytics::Game::SessionEnded(Analytics::GameTime(), db.Session().LevelStartCount,
                                      user ? user->LevelsPlayed() : 0);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void ApplicationAnalyticsBridge::OnApplicationFocus(bool hasFocus) {
    // Each loss of focus reports a session end and quitting reports one too, so a single run can
    // send several.
    if (!hasFocus) ReportSessionEnd();
}

void ApplicationAnalyticsBridge::OnApplicationQuit() {
    // Sends the errors queued since the last Update before the session end is reported.
    ReportErrors();
    ReportSessionEnd();
}

}  // namespace game::services
