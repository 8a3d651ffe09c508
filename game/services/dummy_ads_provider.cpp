// The simulated ad provider.
#include "game/services/dummy_ads_provider.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game::services {

// Simulates an ad provider: readiness is a random roll, and a show runs from Begin through the
// screen's callback to Finish, which hands the result to the caller. Those callbacks hold the
// shared show state instead of the provider and carry the generation they were started with, so an
// answer to a replaced show changes nothing. The settings are one engine service shared by the
// simulated providers; constructing it reads the forcing variable, and an unset or empty one
// leaves the defaults.
DummyAdsProvider::Settings::Settings() {
    const char* value = std::getenv(kForceVariable);
    if (!value || !*value) return;
    const std::string v = value;
    if (v == "not-ready") {
        successChance = -1;
        return;
    }
    static const std::pair<const char*, AdsResult> kForced[] = {
        {"success", AdsResult::Success}, {"skip", AdsResult::Skip}, {"error", AdsResult::Error}};
    for (const auto& [name, result] : kForced)
        if (v == name) {
            // Every roll must pass here, or the ad might not be ready and the forced result would
            // never be reached.
            successChance = 1;
            forcedResult = result;
            return;
        }
    engine::Debug::LogWarningFormat("[ADS]: {}='{}' is not success, skip, error or not-ready; it is ignored",
                                    kForceVariable, v);
}

DummyAdsProvider::Settings& DummyAdsProvider::GetSettings() {
    return engine::Engine::Current().Service<Settings>();
}

DummyAdsProvider::DummyAdsProvider() : _state(std::make_shared<ShowState>()) {}

bool DummyAdsProvider::Roll() {
    // A chance of 0.7 passes a draw of 0.5 and fails one of 0.9; -1 lies below every draw.
    return engine::Random::Value() <= GetSettings().successChance;
}

bool DummyAdsProvider::IsRewardedAdReady() {
    return Roll();
}
bool DummyAdsProvider::IsInterstitialAdReady() {
    return Roll();
}

IAdsScreen* DummyAdsProvider::FindScreen() {
    auto& s = GetSettings();
    if (!s.showScreen) return nullptr;
    // The screen is searched for again once the remembered one is no longer usable.
    if (!s.screen.IsUsable()) s.screen = engine::FindObjectOfType<IAdsScreen>();
    if (!s.screen.IsUsable() && !s.missingScreenLogged) {
        // Without a screen the show ends at once, as if the screen were switched off.
        s.missingScreenLogged = true;
        engine::Debug::LogWarning("[ADS]: No ads screen in the loaded scenes, simulated ads end at once");
    }
    return s.screen.IsUsable() ? s.screen.Get() : nullptr;
}

uint64_t DummyAdsProvider::Begin(AdsResultCallback resultCallback) {
    if (_state->pending) {
        engine::Debug::LogWarning("[ADS]: A simulated ad was still showing; it ends as Error");
        // Runs before the generation is raised, so it still matches and the earlier caller gets
        // its answer.
        Finish(_state, _state->generation, AdsResult::Error);
    }
    _state->showing = true;
    _state->pending = std::move(resultCallback);
    // If show 4 is replaced, the new one is 5 and a late answer carrying 4 is dropped.
    return ++_state->generation;
}

void DummyAdsProvider::Finish(const std::shared_ptr<ShowState>& state, uint64_t generation,
                              AdsResult result) {
    if (state->generation != generation) return;  // a newer show took over
    state->showing = false;
    // Taken out and cleared before the call, so a callback that starts another show finds nothing
    // pending in Begin.
    auto callback = std::move(state->pending);
    state->pending = nullptr;
    if (callback) callback(result);
}

void DummyAdsProvider::ShowInterstitial(AdsResultCallback resultCallback, const std::string&) {
    uint64_t generation = Begin(std::move(resultCallback));
    auto ended = [state = _state, generation](AdsScreenOutcome outcome) {
        if (state->generation != generation) return;
        auto forced = GetSettings().forcedResult;
        AdsResult result =
            outcome == AdsScreenOutcome::Closed ? AdsResult::Skip : forced.value_or(AdsResult::Success);
        Finish(state, generation, result);
    };
    IAdsScreen* screen = FindScreen();
    if (!screen) return ended(AdsScreenOutcome::Finished);
    // The timed look hides itself when the time is up.
    screen->Show(kInterstitialShowTime, ended);
}

void DummyAdsProvider::ShowRewardAds(AdsResultCallback resultCallback, const std::string&) {
    uint64_t generation = Begin(std::move(resultCallback));
    auto ended = [state = _state, generation](AdsScreenOutcome outcome) {
        // Checked before Hide, otherwise a late answer would hide the screen of a newer show.
        if (state->generation != generation) return;
        auto& s = GetSettings();
        if (s.screen.IsUsable() && s.showScreen) s.screen->Hide();
        // Closing early outranks a forced result, and a forced result outranks the roll.
        AdsResult result;
        if (outcome == AdsScreenOutcome::Closed)
            result = AdsResult::Skip;  // closed before the end: no reward
        else if (s.forcedResult)
            result = *s.forcedResult;
        else
            result = Roll() ? AdsResult::Success : AdsResult::Error;
        Finish(state, generation, result);
    };
    IAdsScreen* screen = FindScreen();
    if (!screen) return ended(AdsScreenOutcome::Finished);
    screen->Show();
    screen->ClickAsync(ended);
}

}  // namespace game::services
