// Shared test fixtures: a fresh headless engine with a manual clock, a captured log, a temporary data dir.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testsupport {

// The capture sink every test writes to; fixtures clear it.
std::shared_ptr<engine::CaptureLogSink> GlobalLog();

// A unique empty directory, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// A test fails when an exception line is logged (the frame loop, a task or a stream caught an exception)
// that the test did not declare with ExpectLoggedException; the check runs after the engine is gone, so
// exceptions logged while it shuts down count too.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Runs frames of dt seconds (default one 60 Hz frame).
    void Frames(int n, float dt = 1.0f / 60.0f) { engine->RunFrames(n, dt); }
    engine::CaptureLogSink& Log() { return *GlobalLog(); }
    // Declares that exception lines containing the text are expected (any text when empty); the test then
    // fails unless at least one such line is logged.
    void ExpectLoggedException(std::string containing = {}) {
        _expectedExceptions.push_back(std::move(containing));
    }

    TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;

private:
    void CheckLoggedExceptions();

    // Exception lines of this test alone, out of reach of Log().Clear().
    std::shared_ptr<engine::CaptureLogSink> _exceptions = std::make_shared<engine::CaptureLogSink>();
    std::vector<std::string> _expectedExceptions;
};

}  // namespace testsupport
