// Recordings at the edges of what the replay reader lets through, played
// through the whole game with a frame drawn after every tick: pointers far
// off the screen, the wheel swinging between its bounds, every button and
// key at once, a clock that jumps by days and wraps. Nothing the game adds
// up from them may leave its range; the sanitizer soak compiles this file
// too, so UndefinedBehaviorSanitizer checks every sum.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/replay.h"
#include "app/tick.h"
#include "base/replay_file.h"
#include "base/session.h"
#include "flow/world.h"
#include "front/frame.h"
#include "sim/world.h"
#include "support/scripted_session.h"

namespace {

// Plays `replay` from a fresh headless start, a frame after every tick.
void playWithFrames(const Replay& replay) {
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
  setReplayToPlay(replay);
  resetWorld();
  startUpHeadless();
  for (size_t tick = 0; tick < replay.ticks.size(); tick++) {
    tickCounter = 1;
    logicTick(nextTickInput());
    drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
  }
  replayRequest = ReplayRequest();
}

// A survival game, so the survival clock adds up the recording's steps.
const Script survivalGame = {"hostile_survival", 11, true, 3, 1500, 0, 99};

TEST(HostileRecordings, ValuesAtTheReadersLimitsPlayWithoutFault) {
  const Replay made = recordScript(survivalGame, nullptr);
  ASSERT_GT(made.ticks.size(), 1000u);
  const int32_t far = (int32_t)REPLAY_MAX_POINTER, wheel = (int32_t)REPLAY_MAX_WHEEL;
  // Almost 12 days in 600 ticks, then back by as much: close to the most the
  // reader takes (the recording's own steps use a few hours of it).
  const uint32_t jump = ((1u << 30) - 20000000u) / 600;
  struct Variant {
    const char* name;
    void (*change)(InputRecord& tick, size_t t, int32_t far, int32_t wheel, uint32_t jump);
  };
  const Variant variants[] = {
      {"pointer at the far corners", [](InputRecord& r, size_t t, int32_t far, int32_t, uint32_t) {
         r.pointerX = t % 2 ? far : -far;
         r.pointerY = t % 3 ? -far : far;
       }},
      {"wheel between its bounds", [](InputRecord& r, size_t t, int32_t, int32_t wheel, uint32_t) {
         r.wheel = t % 2 ? wheel : -wheel;
       }},
      {"every key and button", [](InputRecord& r, size_t, int32_t, int32_t, uint32_t) {
         r.keys = UINT32_MAX;
         r.buttons = 0xff;
       }},
      {"clock jumping by days", [](InputRecord& r, size_t t, int32_t, int32_t, uint32_t jump) {
         r.clockMs += (uint32_t)(t < 600 ? t : t < 1200 ? 1200 - t : 0) * jump;
       }},
      {"clock wrapping", [](InputRecord& r, size_t, int32_t, int32_t, uint32_t) {
         r.clockMs -= 4000000000u;
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    Replay hostile = made;
    for (size_t t = 0; t < hostile.ticks.size(); t++) v.change(hostile.ticks[t], t, far, wheel, jump);
    if (std::string(v.name) == "clock wrapping") hostile.header.clockStart -= 4000000000u;
    // Through the file format, as a player's recording goes.
    Replay back;
    std::string error;
    ASSERT_TRUE(decodeReplay(encodeReplay(hostile), back, error)) << error;
    playWithFrames(back);
  }
}

}  // namespace
