// Feeds the analytics what no other part reports: the frame rate, logged errors, the end of a session
// and the player's coin count.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/core/component.h"

namespace game::meta {
class ResourcesConfig;
}

namespace game::services {

// A component kept across scene loads.
// - Frame rate: the real (unscaled) duration of each frame goes into a window of 120; once a second of
//   real time has passed, or the window is full, the window's mean gives a sample. A window of frames
//   that took no time gives none.
// - Errors: every error or exception line of the log is reported once as an error event, on the main
//   thread in the frame after it was logged (the log may be written from any thread, and reporting from
//   inside the log would log again). The same text is reported once per run.
// - Session end: when the application loses focus and when it quits.
class ApplicationAnalyticsBridge final : public engine::Component {
public:
    static constexpr int kFrames = 120;

    // The coins resource of the configuration; without one the coin count is 0.
    void SetResourcesConfig(std::shared_ptr<meta::ResourcesConfig> config) {
        _resourcesConfig = std::move(config);
    }
    // The player's saved coins.
    int Coins() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    class ErrorSink;
    void WriteSample();
    void ReportErrors();
    void ReportSessionEnd();

    std::shared_ptr<meta::ResourcesConfig> _resourcesConfig;
    std::array<float, kFrames> _frameData{};
    int _frameIndex = 0;
    double _time = 0;
    std::shared_ptr<ErrorSink> _errors;
    std::set<std::string> _reported;
};

}  // namespace game::services
