// The cost of keeping the whole game: a copy of the world (every object and
// membrane, both terrain bitmaps) and a snapshot written and read back, in
// the scene of 100 cells among 5000 sparks on the stomach map, at 16 and 32
// bits. The load and the snapshot's size are shown as counters.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <string>

#include "app/replay.h"
#include "app/tick.h"
#include "base/objects.h"
#include "base/paths.h"
#include "flow/game_state.h"
#include "flow/snapshot.h"
#include "flow/suspend.h"
#include "sim/cell_types.h"
#include "sim/particles.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/generated_pictures.h"
#include "support/scratch_folder.h"
#include "support/scripted_session.h"

namespace {

void fightScene() {
  buildStomachClearing();
  for (int i = 0; i < MAX_CELLS && world.cellCount < MAX_CELLS; i++) {
    double a = randomInt(360) * 0.01745328;
    int d = 70 + randomInt(330);
    createCell(nullptr, 1280 + (int)(d * std::cos(a)), 960 + (int)(d * std::sin(a)), i % 12);
  }
  spawnParticles(5000, 1280, 960, 200, 255, 200, 64, 255, 255, 32, 32, 0, 0, 360, 0.1f, 0.6f,
                 0.99f, 1000000, 0, BLEND_ADDITIVE);
}

void countLoad(benchmark::State& state) {
  int objects = 0;
  for (GameObject* list : {world.backList, world.mainList, world.overlayList})
    for (GameObject* o = list; o; o = o->next) objects++;
  state.counters["live_cells"] = world.cellCount;
  state.counters["objects"] = objects;
}

void BM_CopyWorld(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  fightScene();
  size_t bitmapBytes = 2 * (size_t)world.terrainMask->w * world.terrainMask->h *
                       ((bitmap_color_depth(world.terrainMask) + 7) / 8);
  for (auto _ : state) {
    World copy = world;
    benchmark::DoNotOptimize(copy.mainList);
  }
  countLoad(state);
  state.counters["terrain_bytes"] = (double)bitmapBytes;
}
BENCHMARK(BM_CopyWorld)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_WriteSnapshot(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  fightScene();
  GameState game = captureGame();
  std::string bytes;
  for (auto _ : state) bytes = encodeSnapshot(game);
  countLoad(state);
  state.counters["snapshot_bytes"] = (double)bytes.size();
}
BENCHMARK(BM_WriteSnapshot)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_ReadSnapshot(benchmark::State& state) {
  CellWorld arena((int)state.range(0), true);
  GeneratedPictures pictures;
  fightScene();
  std::string bytes = encodeSnapshot(captureGame());
  for (auto _ : state) {
    GameState back;
    std::string error;
    if (!decodeSnapshot(bytes, back, error)) state.SkipWithError(error.c_str());
  }
  countLoad(state);
  state.counters["snapshot_bytes"] = (double)bytes.size();
}
BENCHMARK(BM_ReadSnapshot)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// A story game as the program plays it, 2000 ticks in (the scripted pilot of
// the replay tests): the snapshot a player leaving it would keep.
void BM_SnapshotOfAStoryGame(benchmark::State& state) {
  const Script s = {"story", 7, false, 2, 2000, 0, 0};
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = s.seed;
  setReplayToPlay(Replay());
  startSession((int)state.range(0), s);
  InputRecord before = {};
  for (int tick = 0; tick < s.maxTicks; tick++) {
    clickThroughMenus(s, tick);
    before = pilot(tick, world.lastClockMs + 17, before);
    tickCounter = 1;
    logicTick(before);
  }
  GameState game = captureGame();
  std::string bytes;
  for (auto _ : state) bytes = encodeSnapshot(game);
  GameState back;
  std::string error;
  double readMs = 0;
  {
    auto start = std::chrono::steady_clock::now();
    decodeSnapshot(bytes, back, error);
    readMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  countLoad(state);
  state.counters["snapshot_bytes"] = (double)bytes.size();
  state.counters["read_ms"] = readMs;
  replayRequest = ReplayRequest();
}
BENCHMARK(BM_SnapshotOfAStoryGame)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3);

// What keeping the game adds to an ending by Exit, in the same story game:
// the snapshot written beside the suspended file and renamed over it. The
// first time (first:1) the level's terrain baseline is made too; later ones
// find it kept.
void BM_SuspendAtExit(benchmark::State& state) {
  const Script s = {"story", 7, false, 2, 2000, 0, 0};
  replayRequest = ReplayRequest();
  replayRequest.fixedSeed = s.seed;
  setReplayToPlay(Replay());
  startSession((int)state.range(0), s);
  InputRecord before = {};
  for (int tick = 0; tick < s.maxTicks; tick++) {
    clickThroughMenus(s, tick);
    before = pilot(tick, world.lastClockMs + 17, before);
    tickCounter = 1;
    logicTick(before);
  }
  if (!gameUnderWay()) state.SkipWithError("no game under way to keep");
  bool first = state.range(1) != 0;
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      forgetTerrainBaselines();
      state.ResumeTiming();
    }
    suspendGame();
  }
  countLoad(state);
  state.counters["file_bytes"] = (double)fileText(suspendedGamePath()).size();
  std::remove(suspendedGamePath().c_str());
  replayRequest = ReplayRequest();
}
BENCHMARK(BM_SuspendAtExit)
    ->ArgsProduct({{16, 32}, {1, 0}})
    ->ArgNames({"depth", "first"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
