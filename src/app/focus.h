// Whether the game's window has the focus: the moment it is lost, for the
// reader to pause a game once, and a clock that stands still while the
// window is away, which the survival clock runs on.
#pragma once

#include <cstdint>

// The focus as seen from the millisecond clock.
struct FocusClock {
  bool focused = true;
  uint32_t lostAtMs = 0;   // when the focus went, while it is away
  uint32_t awayMs = 0;     // time away in the finished absences
  bool lossPending = false;  // lost since the last takeFocusLoss
};

void noteFocusLost(FocusClock& clock, uint32_t nowMs);
void noteFocusBack(FocusClock& clock, uint32_t nowMs);
// The clock with every moment away taken out; it never runs backwards.
uint32_t focusedMs(const FocusClock& clock, uint32_t nowMs);
// True once for each loss of focus.
bool takeFocusLoss(FocusClock& clock);

// The program's window: Allegro's switch callbacks feed one FocusClock,
// under a lock, as they come from the window system's thread.
void watchWindowFocus();
// The millisecond clock less the time the window was away.
uint32_t windowFocusedMs();
// True once for each time the window lost the focus.
bool windowLostFocus();
