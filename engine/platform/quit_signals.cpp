// The signal handlers only store the signal number: that is all a handler may safely do.
#include "engine/platform/quit_signals.h"

#include <csignal>

namespace engine::platform {

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void OnQuitSignal(int signal) {
    g_received = signal;
}

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next signal of the kind takes its default action; SA_RESTART: reads and writes in
    // progress (a save) go on rather than fail.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignalReceived() {
    return g_received;
}

}  // namespace engine::platform
