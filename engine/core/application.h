// Application-wide settings and requests: frame rate target, quit, focus, data path.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: no cap
    static void Quit();                       // the main loop stops after this frame
    static bool IsQuitRequested();
    static void ClearQuitRequest();
    static bool IsFocused();
    static bool IsHeadless();
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& AssetsPath();
    static void SetAssetsPath(std::string path);
};

}  // namespace engine
