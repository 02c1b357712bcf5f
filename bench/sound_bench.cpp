// Costs of the music layer while a track streams: what the main loop pays
// for the music in each logic tick, and the decoding the pump thread does in
// the background for each 1/60 s of music. Run from build/run (it streams the
// generated tracks); no sound card is needed, the pump then keeps pace with
// the clock exactly as it keeps pace with a sound device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/tick.h"
#include "base/fsound.h"
#include "base/sound.h"
#include "flow/music.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/test_world.h"

namespace {

// Starts the library with the eight tracks open and `track` playing.
void startStreaming(int track) {
  installHeadlessSound();
  openMusic();
  startTrack(track);
}

// The main loop's share: the per-tick upkeep (is channel 0 playing, the
// fade-out volume) with a track streaming behind it.
void BM_MusicUpkeepPerTick(benchmark::State& state) {
  startStreaming(4);
  world.screenMode = SCREEN_PLAYING;
  world.musicFadeTimer = 0;
  for (auto _ : state) musicUpkeep();
  closeMusic();
  world.screenMode = SCREEN_NO_GAME;
}
BENCHMARK(BM_MusicUpkeepPerTick);

// The pump's share: the main thread sleeps through each 1/60 s, so the
// process's CPU time per iteration is what decoding and feeding one tick of
// music costs. Divide by the main-loop passes per tick for the cost per pass.
void BM_StreamingCostPerTickOfMusic(benchmark::State& state) {
  startStreaming((int)state.range(0));
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::microseconds(16667));
  closeMusic();
}
BENCHMARK(BM_StreamingCostPerTickOfMusic)
    ->Arg(0)
    ->Arg(4)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(240)
    ->Unit(benchmark::kMicrosecond);

// What a track change costs the caller: posting the play request.
void BM_TrackChange(benchmark::State& state) {
  startStreaming(0);
  int track = 0;
  for (auto _ : state) {
    track = track == 2 ? 3 : 2;
    startTrack(track);
  }
  closeMusic();
}
BENCHMARK(BM_TrackChange);

}  // namespace
