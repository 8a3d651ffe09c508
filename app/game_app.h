// The program: command line, engine set-up, the main loop, windowed or headless.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::string dataDir;
    std::string assetsDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshot;  // PNG to save, then quit
    int screenshotFrame = 30;
    std::string inputFile;  // scripted drags and taps
    int level = 0;          // one-based level to play in the game scene; 0: the first scene decides
    bool levelGiven = false;
    bool skipLoading = false;     // no simulated loading for a returning player
    std::string revive = "auto";  // how offered revives are answered until the game screen exists
    std::string gallery;          // a screen of the gallery to open with sample data instead
    bool debugDraw = false;       // design-aid lines on from the start (development builds)
};

// Parses the command line and runs the game; returns the process exit code.
int RunGame(int argc, char** argv);

}  // namespace app
