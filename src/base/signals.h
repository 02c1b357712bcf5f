// Orderly shutdown on request from outside: every signal that would end the
// program by default from outside (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT and
// the real-time signals), and the window's close button, only note the
// request; the main loop sees it and the program saves and closes as on
// "Exit". Signals of a fault in the program itself (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT, SIGTRAP, SIGSYS) keep Allegro's handler, which puts the
// screen back and ends it: the program cannot go on after one.
#pragma once

// SIGPIPE and SIGXFSZ ignored, so a write to a closed pipe and a write past a
// file-size limit fail with EPIPE and EFBIG and are reported as failed writes
// (a save keeps the old file). Called first thing in main.
void ignoreWriteSignals();

// Holds back SIGINT, SIGTERM, SIGHUP and SIGQUIT until installShutdownHandlers;
// called before install_allegro. Allegro's handlers, on those signals from
// inside install_allegro, end the program from within the handler: one that
// came while install_allegro held its locks (its window is already shown
// then) hung the program or aborted it. The threads install_allegro starts
// keep them held, so they come to the main thread.
void holdShutdownSignals();

// Installs the handlers, then lets held signals through; called after install_allegro, which installs its
// own (they would end the program at once, losing the settings; its SIGQUIT
// handler aborts).
void installShutdownHandlers();

// True once a signal came or the close button was pressed.
bool shutdownRequested();

// The program's exit status: 128 + the signal's number after a signal, else 0.
int shutdownStatus();

// Forgets any request (for tests).
void clearShutdownRequest();
