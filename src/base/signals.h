// Orderly shutdown on request from outside: SIGINT, SIGTERM and SIGHUP, and
// the window's close button, only note the request; the main loop sees it
// and the program saves and closes as on "Exit".
#pragma once

// Installs the handlers; called after install_allegro, which installs its
// own (they would end the program at once, losing the settings).
void installShutdownHandlers();

// True once a signal came or the close button was pressed.
bool shutdownRequested();

// The program's exit status: 128 + the signal's number after a signal, else 0.
int shutdownStatus();

// Forgets any request (for tests).
void clearShutdownRequest();
