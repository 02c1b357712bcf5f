// Orderly shutdown on request from outside; see signals.h.
#include "base/signals.h"

#include <allegro.h>
#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

// 0: none; -1: the close button; otherwise the signal's number. A handler may
// only store to a lock-free atomic or a volatile sig_atomic_t. The first
// request is kept, so the status names what ended the program.
volatile std::sig_atomic_t request = 0;

void noteSignal(int number) {
  if (request <= 0) request = number;
}

void noteCloseButton() {
  if (request == 0) request = -1;
}

// Signals whose default action ends the program and that come from outside
// it, not from a fault of its own. Allegro puts handlers of its own on the
// first four, which end the program at once; the others are taken only
// while nothing else uses them (a timer of a library's own, say).
const int requestSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int otherEndingSignals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                  SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};

bool unused(int number) {
  struct sigaction now;
  return sigaction(number, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
         now.sa_handler == SIG_DFL;
}

}  // namespace

void ignoreWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void holdShutdownSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int number : requestSignals) sigaddset(&held, number);
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

void installShutdownHandlers() {
  struct sigaction action = {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  for (int number : requestSignals) sigaction(number, &action, nullptr);
  for (int number : otherEndingSignals)
    if (unused(number)) sigaction(number, &action, nullptr);
  for (int number = SIGRTMIN; number <= SIGRTMAX; number++)
    if (unused(number)) sigaction(number, &action, nullptr);
  ignoreWriteSignals();
  set_close_button_callback(noteCloseButton);
  // A request held back during start-up is taken now, by the handler above.
  sigset_t held;
  sigemptyset(&held);
  for (int number : requestSignals) sigaddset(&held, number);
  pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

bool shutdownRequested() { return request != 0; }

int shutdownStatus() { return request > 0 ? 128 + request : 0; }

void clearShutdownRequest() { request = 0; }
