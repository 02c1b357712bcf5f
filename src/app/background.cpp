// Allegro's background thread, replaced. Its X driver hands the window's
// input to a "background manager" (aintunix.h), and so does its ALSA sound
// driver the mixing: functions the manager calls every 10 ms on a thread of
// its own, never while they are disabled. Allegro's own manager checks the
// clock every millisecond, a thousand wake-ups a second in an idle game;
// this one keeps the same pace, the same locking and the same calls, and
// sleeps until each call is due.
#include "app/background.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <cstdint>

namespace {

// As many functions as Allegro's own manager keeps, called at its pace.
constexpr int MAX_FUNCTIONS = 16;
constexpr int64_t CALL_INTERVAL_NS = 10'000'000;

struct Background {
  // Held while the functions run, and while the list or the count of
  // disablings changes: disabling waits for a call under way to end.
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t enabled = PTHREAD_COND_INITIALIZER;
  pthread_t thread{};
  bool started = false;
  bool running = false;
  int disabled = 0;
  bg_func functions[MAX_FUNCTIONS] = {};
};

Background background;

int64_t nanoseconds(const timespec& t) { return (int64_t)t.tv_sec * 1'000'000'000 + t.tv_nsec; }
timespec fromNanoseconds(int64_t ns) {
  return {(time_t)(ns / 1'000'000'000), (long)(ns % 1'000'000'000)};
}
int64_t now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return nanoseconds(t);
}

void callFunctions() {
  for (bg_func f : background.functions)
    if (f) f(1);
}

void* runBackground(void*) {
  // Signals go to the main thread, as with Allegro's own thread.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  int64_t due = now();
  pthread_mutex_lock(&background.lock);
  while (background.running) {
    pthread_mutex_unlock(&background.lock);
    due += CALL_INTERVAL_NS;
    timespec at = fromNanoseconds(due);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
    // A call more than a pace late (a loaded machine) starts the pace again
    // rather than calling twice in a row.
    int64_t woke = now();
    if (woke - due > CALL_INTERVAL_NS) due = woke;
    pthread_mutex_lock(&background.lock);
    while (background.running && background.disabled > 0)
      pthread_cond_wait(&background.enabled, &background.lock);
    if (background.running) callFunctions();
  }
  pthread_mutex_unlock(&background.lock);
  return nullptr;
}

int startBackground() {
  if (background.started) return 0;
  background.running = true;
  if (pthread_create(&background.thread, nullptr, runBackground, nullptr) != 0) {
    background.running = false;
    return -1;
  }
  background.started = true;
  return 0;
}

void stopBackground() {
  if (!background.started) return;
  pthread_mutex_lock(&background.lock);
  background.running = false;
  pthread_cond_broadcast(&background.enabled);
  pthread_mutex_unlock(&background.lock);
  pthread_join(background.thread, nullptr);
  background.started = false;
}

bool onBackgroundThread() {
  return background.started && pthread_equal(pthread_self(), background.thread);
}

// The list changes under the lock, except from a background function itself,
// which runs with the lock already held.
template <typename Change>
int changeList(Change change) {
  bool own = onBackgroundThread();
  if (!own) pthread_mutex_lock(&background.lock);
  int result = change();
  if (!own) pthread_mutex_unlock(&background.lock);
  return result;
}

int registerFunction(bg_func f) {
  return changeList([f] {
    for (bg_func& slot : background.functions)
      if (!slot) {
        slot = f;
        return 0;
      }
    return -1;
  });
}

int unregisterFunction(bg_func f) {
  return changeList([f] {
    for (bg_func& slot : background.functions)
      if (slot == f) slot = nullptr;
    return 0;
  });
}

void enableCalls() {
  pthread_mutex_lock(&background.lock);
  if (--background.disabled == 0) pthread_cond_signal(&background.enabled);
  pthread_mutex_unlock(&background.lock);
}

void disableCalls() {
  pthread_mutex_lock(&background.lock);
  background.disabled++;
  pthread_mutex_unlock(&background.lock);
}

int callsDisabled() { return background.disabled; }

}  // namespace

void useQuietBackgroundThread() {
  // Allegro's X system points its manager at _bg_man_pthreads when it
  // starts, and calls through it alone.
  _bg_man_pthreads.multi_threaded = 1;
  _bg_man_pthreads.init = startBackground;
  _bg_man_pthreads.exit = stopBackground;
  _bg_man_pthreads.register_func = registerFunction;
  _bg_man_pthreads.unregister_func = unregisterFunction;
  _bg_man_pthreads.enable_interrupts = enableCalls;
  _bg_man_pthreads.disable_interrupts = disableCalls;
  _bg_man_pthreads.interrupts_disabled = callsDisabled;
}
