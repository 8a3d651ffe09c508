// Every screen of the gallery opens headless over its sample data without an error.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "game/data/db.h"
#include "game/game_audio.h"
#include "game/screens/gallery/screen_gallery.h"
#include "tests/game/support/game_fixture.h"

namespace {

using game::screens::ScreenGallery;

class GalleryTest : public testsupport::GameTest {
public:
    // The engine goes down first, while the database instance is still set, so objects that end
    // with it can still reach the player's data. Clearing the instance keeps it from leaking into
    // the next test.
    ~GalleryTest() override {
        engine.reset();
        game::data::Db::SetInstance(nullptr);
    }
};

TEST_F(GalleryTest, EveryScreenOpensOverItsSampleData) {
    const auto names = ScreenGallery::Names();
    ASSERT_FALSE(names.empty());
    EXPECT_FALSE(ScreenGallery::Open("no-such-screen"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The old engine is gone before the log is cleared and the next one is built. What a
        // closing screen logs is therefore not counted against the next, and the zeros below cover
        // one screen's start and its 90 frames.
        engine.reset();
        Log().Clear();
        engine = std::make_unique<engine::Engine>();
        game::GameSetup::Install(*engine);
        game::GameAudio::Current().Start(SLIDEMAZE_TEST_ASSETS);
        ASSERT_TRUE(ScreenGallery::Open(name));
        Frames(90);
        ASSERT_NE(engine->Scenes().GetSceneByName(ScreenGallery::kSceneName), nullptr);
        EXPECT_NE(engine::FindObjectOfType<engine::ui::Canvas>(), nullptr);
        EXPECT_EQ(Log().Count(engine::LogType::Error), 0);
        EXPECT_EQ(Log().Count(engine::LogType::Warning), 0);
    }
    // Nothing of the player's was written.
    EXPECT_FALSE(std::filesystem::exists(dataDir.File("User.json")));
}

}  // namespace
