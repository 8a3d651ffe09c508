// The window, input, drawing and sound of a windowed run, from the module beside the program: a headless
// run never loads SDL2, OpenAL and the libraries they bring.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/desktop_backends.h"

namespace app {

// The module's file name, in the program's own folder.
inline constexpr const char* kDesktopModuleName = "slidemaze_desktop.so";

// Loads the module from the folder of the running program (never from the current folder or a search
// path) and makes its backends; null with the reason, naming the file, when it cannot. The module stays
// loaded to the end of the process: what it makes may live until then.
std::unique_ptr<engine::platform::IDesktopBackends> LoadDesktopBackends(std::string& error);

}  // namespace app
