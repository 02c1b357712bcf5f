// The operating system's millisecond clock: milliseconds since the system
// started, unless a test has stood it at a value of its own.
#include "base/clock.h"

#include <time.h>

namespace {

bool clockOverridden = false;
uint32_t overrideMs = 0;

}  // namespace

uint32_t clockMs() {
  if (clockOverridden) return overrideMs;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (uint32_t)((uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u);
}

void setClockOverride(uint32_t ms) {
  clockOverridden = true;
  overrideMs = ms;
}

void clearClockOverride() { clockOverridden = false; }
