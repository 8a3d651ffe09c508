// Shared test fixtures.
#include "support/engine_fixture.h"

#include <unistd.h>

#include <atomic>

namespace testsupport {

// Keeps one capture log for the whole process and gives each test its own directory, exception
// sink and engine. The EngineTest constructor registers the sink and sets both paths before it
// builds the engine. The destructor drops the engine first, then the sink, and only then compares
// what was logged with what the test declared.
std::shared_ptr<engine::CaptureLogSink> GlobalLog() {
    static auto sink = std::make_shared<engine::CaptureLogSink>();
    return sink;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter separates objects within
    // one: process 812 gets slidemaze-test-812-0, then slidemaze-test-812-1.
    auto base = std::filesystem::temp_directory_path() /
                ("slidemaze-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    _path = base.string();
}

TempDir::~TempDir() {
    // With an error code a failed removal is not thrown; an exception leaving a destructor would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

EngineTest::EngineTest() {
    GlobalLog()->Clear();
    engine::Debug::AddSink(_exceptions);
    engine::Application::SetPersistentDataPath(dataDir.Path());
    engine::Application::SetAssetsPath(SLIDEMAZE_TEST_ASSETS);
    engine = std::make_unique<engine::Engine>();
}

EngineTest::~EngineTest() {
    engine.reset();
    engine::Debug::RemoveSink(_exceptions);
    CheckLoggedExceptions();
    if (HasFailure()) {
        for (auto& e : GlobalLog()->Entries())
            std::fprintf(stderr, "  log[%s]: %s\n", engine::LogTypeName(e.type), e.message.c_str());
    }
}

void EngineTest::CheckLoggedExceptions() {
    std::vector<bool> seen(_expectedExceptions.size(), false);
    for (const auto& e : _exceptions->Entries()) {
        if (e.type != engine::LogType::Exception) continue;
        bool expected = false;
        // No stop at the first match: one line can satisfy several declared texts.
        for (size_t i = 0; i < _expectedExceptions.size(); ++i)
            if (e.message.find(_expectedExceptions[i]) != std::string::npos) expected = seen[i] = true;
        if (!expected)
            ADD_FAILURE() << "an exception was caught and logged that the test did not expect: " << e.message;
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            ADD_FAILURE() << "the test expected a logged exception containing \"" << _expectedExceptions[i]
                          << "\" and none was logged";
}

}  // namespace testsupport
