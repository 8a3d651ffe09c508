// The look every screen shares: the logical canvas, colours and text sizes.
#pragma once

#include "engine/core/math.h"

namespace game::screens {

struct ScreenStyle {
    // The portrait canvas every screen is laid out on; the whole of it stays on screen at any window size.
    static constexpr engine::Vector2 kCanvas{720, 1280};

    static constexpr engine::Color kDim{0.02f, 0.03f, 0.08f, 0.62f};  // behind a dialog
    static constexpr engine::Color kPanel{0.16f, 0.19f, 0.31f, 1};
    static constexpr engine::Color kPanelBorder{0.42f, 0.5f, 0.8f, 1};
    static constexpr engine::Color kInset{0.11f, 0.13f, 0.22f, 1};  // wells inside a panel
    static constexpr engine::Color kText{1, 1, 1, 1};
    static constexpr engine::Color kMutedText{0.76f, 0.8f, 0.92f, 1};
    static constexpr engine::Color kGoldText{1, 0.84f, 0.32f, 1};

    // Button faces.
    static constexpr engine::Color kGreen{0.24f, 0.7f, 0.4f, 1};
    static constexpr engine::Color kBlue{0.33f, 0.45f, 0.93f, 1};
    static constexpr engine::Color kOrange{0.95f, 0.6f, 0.16f, 1};
    static constexpr engine::Color kGray{0.42f, 0.45f, 0.56f, 1};
    static constexpr engine::Color kRed{0.86f, 0.3f, 0.32f, 1};

    // Booster buttons.
    static constexpr engine::Color kBoosterNormal{0.28f, 0.36f, 0.66f, 1};
    static constexpr engine::Color kBoosterUnavailable{0.3f, 0.31f, 0.37f, 1};
    static constexpr engine::Color kCountNormal{0.24f, 0.7f, 0.4f, 1};
    static constexpr engine::Color kCountUnavailable{0.5f, 0.52f, 0.6f, 1};

    // Text sizes in canvas units.
    static constexpr float kTitleSize = 54;
    static constexpr float kHeadingSize = 40;
    static constexpr float kBodySize = 32;
    static constexpr float kButtonSize = 38;
    static constexpr float kSmallSize = 26;
    // Nothing is drawn smaller than this when a text shrinks to fit.
    static constexpr float kMinTextSize = 18;
};

}  // namespace game::screens
