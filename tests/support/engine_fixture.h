// Shared test fixtures: a fresh headless engine with a manual clock, a captured log, a temporary data dir.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Runs frames of dt seconds (default one 60 Hz frame).
    void Frames(int n, float dt = 1.0f / 60.0f) { engine->RunFrames(n, dt); }
    engine::CaptureLogSink& Log() { return *GlobalLog(); }

    TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
