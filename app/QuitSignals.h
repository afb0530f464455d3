#pragma once

// SIGTERM and SIGINT ask the app to quit: the frame loops look at the request between frames. A
// second signal while the first waits ends the process at once.
void installQuitSignals();
bool quitSignalled();
void clearQuitSignal(); // tests
