// The operating system's millisecond clock: milliseconds since the system started.
#include "base/clock.h"

#include <time.h>

uint32_t clockMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (uint32_t)((uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u);
}
