// Termination signals as quit requests: SIGTERM and SIGINT stop the main loop after the current frame, as a
// closed window does, so the game quits the ordinary way (and saves) instead of dying where it stands.
#pragma once

namespace engine::platform {

// Installs the handlers; a second signal of the same kind ends the process at once (a game that no longer
// reaches its loop can still be stopped).
void InstallQuitSignalHandlers();
// The signal that asked to quit since the handlers were installed, 0 when none has. The input system turns
// it into Application::Quit at the start of each frame.
int QuitSignalReceived();

}  // namespace engine::platform
