// The scene-wide pause flag: the first instance stays, handlers follow the flag while they live.
#include "game/foundation/game_pause.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;

namespace {

// Keeps each call in order, so that repeated or surplus notifications show up as well as the last
// state.
class Handler final : public Component, public IPauseHandler {
public:
    std::vector<bool> seen;
    void SetPause(bool pause) override { seen.push_back(pause); }
};

class GamePauseTest : public testsupport::EngineTest {};

TEST_F(GamePauseTest, FirstInstanceStaysAndHandlersFollowTheFlag) {
    auto* handler = GameObject::Create("h")->AddComponent<Handler>();
    EXPECT_FALSE(GamePause::IsPaused());
    GamePause::Set(true);  // no instance: ignored
    // Without an instance the caller still gets a handle, already disposed, so it can be used
    // without a null check.
    EXPECT_EQ(GamePause::Subscribe(Ref<IPauseHandler>(handler))->IsDisposed(), true);

    auto* first = GameObject::Create("pause")->AddComponent<GamePause>();
    auto* second = GameObject::Create("pause2")->AddComponent<GamePause>();
    // The duplicate is marked for destruction while it is being added; no frame has run yet.
    EXPECT_TRUE(second->IsDestroyRequested());
    EXPECT_FALSE(first->IsDestroyRequested());
    auto handle = GamePause::Subscribe(Ref<IPauseHandler>(handler));
    GamePause::Set(true);
    EXPECT_TRUE(GamePause::IsPaused());
    GamePause::Set(false);
    // The leading false comes from Subscribe itself, which passes on the current flag at once. The
    // earlier ignored calls left no entry.
    EXPECT_EQ(handler->seen, (std::vector<bool>{false, true, false}));

    // The handler is freed in the next frame, so its record can't be read after this point.
    Object::Destroy(&handler->GetGameObject());
    Frames(1);
    GamePause::Set(true);  // the freed handler is not called
    EXPECT_TRUE(GamePause::IsPaused());
    handle->Dispose();
}

}  // namespace
