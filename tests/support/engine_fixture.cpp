// Shared test fixtures.
#include "support/engine_fixture.h"

#include <unistd.h>

#include <atomic>

namespace testsupport {

std::shared_ptr<engine::CaptureLogSink> GlobalLog() {
    static auto sink = std::make_shared<engine::CaptureLogSink>();
    return sink;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("slidemaze-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    _path = base.string();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

EngineTest::EngineTest() {
    GlobalLog()->Clear();
    engine::Application::SetPersistentDataPath(dataDir.Path());
    engine::Application::SetAssetsPath(SLIDEMAZE_TEST_ASSETS);
    engine = std::make_unique<engine::Engine>();
}

EngineTest::~EngineTest() {
    engine.reset();
    if (HasFailure()) {
        for (auto& e : GlobalLog()->Entries())
            std::fprintf(stderr, "  log[%s]: %s\n", engine::LogTypeName(e.type), e.message.c_str());
    }
}

}  // namespace testsupport
