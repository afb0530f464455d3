#include "QuitSignals.h"

#include <SDL.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t gQuit = 0;

void onQuitSignal(int) {
    gQuit = 1;
}

} // namespace

void installQuitSignals() {
    // SDL's own handlers only queue a quit event, which a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND; // the next one takes the default action
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool quitSignalled() {
    return gQuit != 0;
}

void clearQuitSignal() {
    gQuit = 0;
}
