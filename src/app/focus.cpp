// The window's focus: Allegro's switch-out and switch-in callbacks, and the
// clock that leaves out the time the window spent without the focus.
#include "app/focus.h"

#include <allegro.h>

#include <mutex>

#include "base/clock.h"

void noteFocusLost(FocusClock& clock, uint32_t nowMs) {
  if (!clock.focused) return;
  clock.focused = false;
  clock.lostAtMs = nowMs;
  clock.lossPending = true;
}

void noteFocusBack(FocusClock& clock, uint32_t nowMs) {
  if (clock.focused) return;
  clock.focused = true;
  clock.awayMs += nowMs - clock.lostAtMs;
}

uint32_t focusedMs(const FocusClock& clock, uint32_t nowMs) {
  // While away the clock shows the moment the focus went.
  uint32_t until = clock.focused ? nowMs : clock.lostAtMs;
  return until - clock.awayMs;
}

bool takeFocusLoss(FocusClock& clock) {
  bool lost = clock.lossPending;
  clock.lossPending = false;
  return lost;
}

namespace {

std::mutex focusLock;
FocusClock windowFocus;

void onSwitchOut() {
  std::lock_guard<std::mutex> hold(focusLock);
  noteFocusLost(windowFocus, clockMs());
}

void onSwitchIn() {
  std::lock_guard<std::mutex> hold(focusLock);
  noteFocusBack(windowFocus, clockMs());
}

}  // namespace

void watchWindowFocus() {
  // In the background the game keeps its window and hears of the switches;
  // the pause is the game's own doing.
  if (set_display_switch_mode(SWITCH_BACKGROUND) != 0)
    set_display_switch_mode(SWITCH_BACKAMNESIA);
  set_display_switch_callback(SWITCH_OUT, onSwitchOut);
  set_display_switch_callback(SWITCH_IN, onSwitchIn);
}

uint32_t windowFocusedMs() {
  std::lock_guard<std::mutex> hold(focusLock);
  return focusedMs(windowFocus, clockMs());
}

bool windowLostFocus() {
  std::lock_guard<std::mutex> hold(focusLock);
  return takeFocusLoss(windowFocus);
}
