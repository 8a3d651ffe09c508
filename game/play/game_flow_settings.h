// How a run starts and how the stand-in screens answer, as the program's options set them; and the
// start-up's failure, when there is one.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "game/play/i_level_end_handler.h"

namespace game::play {

// How the stand-in game screen answers an offered revive.
enum class ReviveAnswer {
    Refuse,
    Pay,         // with the revive price, when the balance covers it
    WatchAd,     // a rewarded ad, when one can be shown
    PayOrWatch,  // the price when it can be paid, else an ad
};

const char* ToString(ReviveAnswer answer);
// "refuse", "pay", "ad", "auto"; false for anything else.
bool ParseReviveAnswer(const std::string& text, ReviveAnswer& answer);

struct StandInPolicy {
    ReviveAnswer revive = ReviveAnswer::PayOrWatch;
    LevelEndChoice afterWin = LevelEndChoice::NextLevel;
    LevelEndChoice afterLoss = LevelEndChoice::Restart;
    // Seconds of game time before an answer, as a player takes to read a dialog.
    float answerDelay = 1.0f;
};

struct GameFlowSettings final : engine::EngineService {
    static GameFlowSettings& Current() { return engine::Engine::Current().Service<GameFlowSettings>(); }

    // 0: the first scene decides (menu or first level); N: straight into level N (developer shortcut).
    int levelOverride = 0;
    // The returning player's simulated 2.6 s of loading is left out (headless runs and tests).
    bool skipFakeLoading = false;
    StandInPolicy policy;
    // Set when start-up failed: what the player is shown.
    std::string startupError;
};

}  // namespace game::play
