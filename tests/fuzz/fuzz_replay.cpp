// Recordings (.qbreplay): any bytes are decoded or refused with a reason;
// what is decoded encodes and decodes again to the same ticks and clicks.
// The seeds hold a file of version 1 (clicks by place) and one of version 3
// (clicks by action and direction).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/replay_file.h"
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Replay replay, again;
  std::string error;
  if (!decodeReplay(bytes, replay, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!decodeReplay(encodeReplay(replay), again, error)) {
    std::fprintf(stderr, "encoded again, it is refused: %s\n", error.c_str());
    std::abort();
  }
  if (again.ticks.size() != replay.ticks.size() || again.events.size() != replay.events.size() ||
      again.finalHash != replay.finalHash)
    std::abort();
  for (size_t i = 0; i < replay.ticks.size(); i++) {
    const InputRecord &a = again.ticks[i], &b = replay.ticks[i];
    if (a.keys != b.keys || a.pointerX != b.pointerX || a.pointerY != b.pointerY ||
        a.buttons != b.buttons || a.wheel != b.wheel || a.clockMs != b.clockMs) {
      std::fprintf(stderr, "tick %zu differs after encoding again\n", i);
      std::abort();
    }
  }
  for (size_t i = 0; i < replay.events.size(); i++)
    if (again.events[i].tick != replay.events[i].tick ||
        again.events[i].action != replay.events[i].action ||
        again.events[i].direction != replay.events[i].direction ||
        again.events[i].itemIndex != replay.events[i].itemIndex) {
      std::fprintf(stderr, "click %zu differs after encoding again\n", i);
      std::abort();
    }
  return 0;
}
