// The current screen for analytics.
#include "game/screens/ui_analytics.h"

#include "game/screens/screens_name_converter.h"
#include "game/services/analytics.h"

namespace game::screens {

void UIAnalytics::LogScreenOpened(const engine::Object& screen) {
    services::Analytics::Game::SetCurrentScreen(ScreensNameConverter::GetScreensName(screen));
}

}  // namespace game::screens
