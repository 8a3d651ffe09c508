// The test support itself: the fixture fails a test on an exception it did not declare, and CTest gives the
// tests their whole environment.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "support/engine_fixture.h"

namespace {

// A fixture run by hand inside a test, so that its verdict can be watched.
struct Probe : testsupport::EngineTest {
    void TestBody() override {}
    void Expect(const char* text) { ExpectLoggedException(text); }
    void ClearLog() { Log().Clear(); }
};

void Throw(const char* what) {
    engine::Engine::Guard([what] { throw std::runtime_error(what); }, "probe");
}

TEST(EngineFixtureTest, AnExceptionTheTestDidNotDeclareFailsIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            Probe probe;
            Throw("boom");
            probe.ClearLog();  // clearing the shared log does not hide it
        },
        "did not expect: probe: boom");
}

TEST(EngineFixtureTest, ADeclaredExceptionPassesAndAMissingOneFails) {
    {
        Probe probe;
        probe.Expect("boom");
        Throw("boom");
    }
    EXPECT_NONFATAL_FAILURE(
        {
            Probe probe;
            probe.Expect("boom");
        },
        "expected a logged exception containing \"boom\"");
}

// Outside CTest (the program run by hand) neither variable need be set.
TEST(TestEnvironmentTest, CTestGivesEveryVariable) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    const char* audio = std::getenv("ALSOFT_DRIVERS");
    if (!video && !audio) GTEST_SKIP() << "not run by CTest";
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(video, "dummy");
    EXPECT_STREQ(audio, "null");
}

}  // namespace
