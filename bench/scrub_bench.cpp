// Seeking in the kept recordings: the key frames made by playing one through
// (their count, the bytes they count, the heap they really hold and that
// heap for a game of 15 minutes as counters), then the time a seek to a
// random tick takes, back or forward, at 16 and 32 bits: the median and the
// worst of 100 seeks.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/scrub.h"
#include "base/replay_file.h"
#include "base/settings.h"
#include "flow/world.h"
#include "sim/world.h"

namespace {

const char* const recordings[] = {"story_final_cell.qbreplay", "story_level_1.qbreplay",
                                  "survival_wave_11.qbreplay"};

void BM_SeekKeptRecording(benchmark::State& state) {
  Replay replay;
  std::string error;
  std::string path = std::string(QUELLBANE_REPLAYS_DIR) + "/" + recordings[state.range(0)];
  if (!readReplayFile(path, replay, error)) return state.SkipWithError(error.c_str());
  replayRequest = ReplayRequest();
  replayRequest.mode = REPLAY_TIMEDEMO_HEADLESS;
  setReplayToPlay(replay);
  resetWorld();
  settings.colourDepth = (int)state.range(1);
  startUpHeadless();
  startKeyFrames();
  auto start = std::chrono::steady_clock::now();
  seekPlayback(replay.ticks.size());  // plays it through, keeping key frames
  double playThrough = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::mt19937 random(7);
  std::vector<double> ms;
  for (auto _ : state) {
    size_t target = random() % (replay.ticks.size() + 1);
    auto t0 = std::chrono::steady_clock::now();
    seekPlayback(target);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  KeyFrameStats stats = keyFrameStats();
  state.counters["ticks"] = (double)replay.ticks.size();
  state.counters["key_frames"] = (double)stats.count;
  state.counters["key_frame_bytes"] = (double)stats.bytes;
  state.counters["snapshot_bytes"] = (double)stats.snapshotBytes;
  state.counters["play_through_s"] = playThrough;
  // The heap the key frames hold, every allocation of theirs counted: what
  // letting them go gives back.
  size_t held = mallinfo2().uordblks;
  startKeyFrames();
  double heap = (double)(held - mallinfo2().uordblks);
  state.counters["key_frame_heap_bytes"] = heap;
  state.counters["heap_per_15_min"] = heap * (15 * 60 * 60) / std::max<size_t>(replay.ticks.size(), 1);
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
  replayRequest = ReplayRequest();
}
BENCHMARK(BM_SeekKeptRecording)
    ->ArgsProduct({{0, 1, 2}, {32, 16}})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
