// Application-wide settings shared by the engine and the program.
#include "engine/core/application.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
// One instance serves the whole process. Nothing here locks, so calls from several threads need
// their own ordering.
struct AppState {
    int targetFrameRate = -1;
    bool quit = false;
    std::string dataPath;
    std::string assetsPath = "assets";
};
// Built on first use, so the settings also work when called from another file's static
// initializer.
AppState& A() {
    static AppState s;
    return s;
}
}  // namespace

int Application::TargetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}
// Only sets a flag, which stays set until ClearQuitRequest.
void Application::Quit() {
    A().quit = true;
}
bool Application::IsQuitRequested() {
    return A().quit;
}
void Application::ClearQuitRequest() {
    A().quit = false;
}
bool Application::IsFocused() {
    // Without an engine the program counts as focused, and below as headless.
    return !Engine::HasCurrent() || Engine::Current().IsFocused();
}
bool Application::IsHeadless() {
    return !Engine::HasCurrent() || Engine::Current().IsHeadless();
}
const std::string& Application::PersistentDataPath() {
    return A().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    A().dataPath = std::move(path);
}
const std::string& Application::AssetsPath() {
    return A().assetsPath;
}
void Application::SetAssetsPath(std::string path) {
    A().assetsPath = std::move(path);
}

}  // namespace engine
