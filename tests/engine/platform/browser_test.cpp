// Web pages open only from checked http and https addresses, through the platform backend.
#include "engine/platform/browser.h"

#include <gtest/gtest.h>

#include "engine/platform/input_system.h"
#include "support/engine_fixture.h"
#include "tests/engine/platform/platform_fakes.h"

namespace {

using engine::platform::Browser;

// Checks which addresses get through Browser::OpenURL to the platform backend, and what is logged
// and remembered on the way. This fake backend accepts every address and appends it to a vector
// owned by the test, so whatever arrives there has passed the browser's own check. The test must
// set that pointer before handing the backend to InputSystem, because OpenURL uses it without a
// null test.
class OpeningPlatform final : public engine::platform::IPlatformBackend {
public:
    std::vector<std::string>* opened = nullptr;
    void PollEvents(std::vector<engine::platform::PlatformEvent>&) override {}
    engine::Vector2Int ScreenSize() const override { return {450, 800}; }
    float ReportedDpi() const override { return 0; }
    bool OpenURL(const std::string& url, std::string&) override {
        opened->push_back(url);
        return true;
    }
};

class BrowserTest : public testsupport::EngineTest {};

TEST_F(BrowserTest, OnlyWebAddressesReachThePlatform) {
    struct Case {
        const char* url;
        bool opens;
    };
    // An upper-case scheme is accepted, while an address with no scheme, no host, or a raw space
    // or line break is refused.
    const Case cases[] = {
        {"https://slidemaze.example/privacy", true},
        {"HTTP://slidemaze.example/a?b=c&d=e#top", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://slidemaze.example/a b", false},
        {"https://slidemaze.example/\"; rm -rf ~", false},
        {"https://slidemaze.example/\n", false},
        {"slidemaze.example/privacy", false},
        {"", false},
    };
    std::vector<std::string> opened;
    auto platform = std::make_unique<OpeningPlatform>();
    platform->opened = &opened;
    engine->Service<engine::platform::InputSystem>().SetBackend(std::move(platform));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Log().Clear();
        // Cleared for each case, so the size below is 1 or 0 for this address alone.
        opened.clear();
        EXPECT_EQ(Browser::OpenURL(c.url), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(Log().Contains("[URL]: Refused to open"), !c.opens);
    }
    // The browser's own list runs over the whole loop and holds just the two accepted addresses.
    EXPECT_EQ(Browser::Current().Opened().size(), 2u);
}

TEST_F(BrowserTest, WithoutAWindowSystemTheAddressIsLoggedAndNotOpened) {
    EXPECT_FALSE(Browser::OpenURL("https://slidemaze.example/privacy"));
    EXPECT_TRUE(Log().Contains("[URL]: Cannot open https://slidemaze.example/privacy"));
    // The address passed the check, so it is recorded even though the call returned false.
    EXPECT_EQ(Browser::Current().Opened().size(), 1u);
}

}  // namespace
