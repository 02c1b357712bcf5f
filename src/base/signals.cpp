// Orderly shutdown on request from outside; see signals.h.
#include "base/signals.h"

#include <allegro.h>
#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

// 0: none; -1: the close button; otherwise the signal's number. A handler may
// only store to a lock-free atomic or a volatile sig_atomic_t.
volatile std::sig_atomic_t request = 0;

void noteSignal(int number) { request = number; }

void noteCloseButton() {
  if (request == 0) request = -1;
}

}  // namespace

void installShutdownHandlers() {
  struct sigaction action = {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
  set_close_button_callback(noteCloseButton);
}

bool shutdownRequested() { return request != 0; }

int shutdownStatus() { return request > 0 ? 128 + request : 0; }

void clearShutdownRequest() { request = 0; }
