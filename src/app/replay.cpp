// Recording and playing back game sessions (see replay.h). A recording
// starts with the program: the seed start-up gives the game's generator, the settings
// and unlocks the session began with, every tick's input from the first tick
// of the loop (menus included) and every menu click carried out between
// ticks. Playing it back starts the program the same way and feeds the same
// input and clicks, so the world hash at the end must match.
#include "app/replay.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/display.h"
#include "app/read_input.h"
#include "app/scrub.h"
#include "app/startup.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/menu_items.h"
#include "base/paths.h"
#include "base/replay_file.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/signals.h"
#include "flow/snapshot.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/continue_game.h"
#include "front/frame.h"
#include "front/menu.h"
#include "sim/state.h"
#include "sim/world.h"

#ifndef QUELLBANE_VERSION
#define QUELLBANE_VERSION "unknown"
#endif

ReplayRequest replayRequest;

namespace {

Replay recording;        // the recording being made, or the one played back
size_t playedTicks = 0;  // ticks fed so far in a playback
size_t nextEvent = 0;
bool eventFailed = false;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string hex(uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", (unsigned long long)value);
  return text;
}

// The session's last game as the Replays page lists it, noted before every
// recorded tick and when the recording is written.
ReplaySummary lastGame;

void noteLastGame() {
  if (world.screenMode != SCREEN_PLAYING && world.screenMode != SCREEN_VICTORY) return;
  lastGame.mode = world.survivalMode ? REPLAY_GAME_SURVIVAL : REPLAY_GAME_STORY;
  lastGame.level = world.survivalMode ? 0 : world.level;
  lastGame.wave = world.wave;
  lastGame.won = !world.survivalMode && world.screenMode == SCREEN_VICTORY;
}

bool replayFinished() { return playedTicks >= recording.ticks.size() || eventFailed; }

// The item a recorded click presses on the screen shown, or null: the button
// carrying its action and direction, or, in an older recording, the item at
// its place in the list.
MenuItem* clickedItem(const ReplayEvent& click) {
  if (click.itemIndex < 0) return findActionItem(click.action, click.direction);
  MenuItem* item = session.menuItems;
  for (int32_t i = 0; item && i < click.itemIndex; i++) item = item->next;
  return item;
}

// Carries out the recorded clicks that came before the next tick.
void playClicks() {
  for (; nextEvent < recording.events.size() && recording.events[nextEvent].tick == playedTicks;
       nextEvent++) {
    const ReplayEvent& click = recording.events[nextEvent];
    MenuItem* item = clickedItem(click);
    if (!item) {
      if (click.itemIndex >= 0)
        std::fprintf(stderr, "quellbane: the recording clicks menu item %d before tick %zu, "
                     "which is not there\n", click.itemIndex, playedTicks);
      else
        std::fprintf(stderr, "quellbane: the recording clicks a button of action %d%s before "
                     "tick %zu, which the screen shown does not have\n", click.action,
                     click.direction > 0 ? " (next)" : click.direction < 0 ? " (previous)" : "",
                     playedTicks);
      eventFailed = true;
      return;
    }
    activateItem(item);
  }
}

// Prints how the playback ended; 0 when the final hash matched.
int reportEnd() {
  if (eventFailed) return 1;
  if (playedTicks < recording.ticks.size()) {
    std::printf("stopped at tick %zu of %zu\n", playedTicks, recording.ticks.size());
    return 0;
  }
  // The clicks after the last tick (the Exit button that ended the session)
  // came before the recorded hash was taken.
  playClicks();
  if (eventFailed) return 1;
  uint64_t now = worldHash();
  if (now != recording.finalHash) {
    std::printf("hash mismatch at the end: recorded %s, got %s\n", hex(recording.finalHash).c_str(),
                hex(now).c_str());
    return 1;
  }
  std::printf("final hash matched: %s\n", hex(now).c_str());
  return 0;
}

void runOneTick() {
  tickCounter = 1;
  logicTick(nextTickInput());
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t at = std::min(values.size() - 1, (size_t)(fraction * (values.size() - 1) + 0.5));
  return values[at];
}

// One line a tick for --trace: the tick's number, the level and wave it
// ended in, and its times (the frame's drawing and its copy to the window
// only with a window). Written beside and renamed into place.
struct TickTrace {
  std::string text = "tick,level,wave,tick_ms,draw_ms,copy_ms\n";
  void add(size_t tick, double tickMs, double drawMs, double copyMs) {
    char line[96];
    std::snprintf(line, sizeof line, "%zu,%d,%d,%.3f,%.3f,%.3f\n", tick, (int)world.level, (int)world.wave, tickMs,
                  drawMs, copyMs);
    text += line;
  }
  // False with a message when the file cannot be written.
  bool save() const {
    if (replayRequest.tracePath.empty()) return true;
    std::string error;
    if (writeFileSafely(replayRequest.tracePath, text, error)) return true;
    std::fprintf(stderr, "quellbane: %s\n", error.c_str());
    return false;
  }
};

void printTimes(const char* what, const std::vector<double>& ms) {
  double sum = 0, most = 0;
  for (double v : ms) sum += v, most = std::max(most, v);
  std::printf("%s ms: mean %.3f, p99 %.3f, max %.3f\n", what, ms.empty() ? 0 : sum / ms.size(),
              percentile(ms, 0.99), most);
}

}  // namespace

namespace {

// A recording of a continued game starts where the continued game did: its
// snapshot entered as "Continue" entered it.
void enterRecordedSnapshot() {
  if (recording.header.startSnapshot.empty()) return;
  GameState state;
  std::string error;
  if (!decodeSnapshot(recording.header.startSnapshot, state, error)) {
    std::fprintf(stderr, "quellbane: the recording starts from %s\n", error.c_str());
    eventFailed = true;
    return;
  }
  enterSuspendedGame(state);
}

}  // namespace

bool playingBack() { return replayRequest.mode != REPLAY_NONE; }
size_t playbackTick() { return playedTicks; }
bool playbackFinished() { return replayFinished(); }

PlaybackCursor playbackCursor() { return {playedTicks, nextEvent}; }

void setPlaybackCursor(const PlaybackCursor& cursor) {
  playedTicks = std::min(cursor.tick, recording.ticks.size());
  nextEvent = std::min(cursor.nextEvent, recording.events.size());
  eventFailed = false;
}

size_t playbackLength() { return recording.ticks.size(); }
bool playbackFailed() { return eventFailed; }
int finishPlayback() { return reportEnd(); }

bool loadRequestedReplay() {
  std::string error;
  if (!readReplayFile(replayRequest.playPath, recording, error)) {
    std::fprintf(stderr, "quellbane: %s\n", error.c_str());
    return false;
  }
  if (recording.header.gameVersion != QUELLBANE_VERSION)
    std::fprintf(stderr, "quellbane: recorded by version %s, this is %s; it may not match\n",
                 recording.header.gameVersion.c_str(), QUELLBANE_VERSION);
  return true;
}

unsigned startUpSeed() {
  if (playingBack()) return recording.header.seed;
  recording.header.seed =
      replayRequest.fixedSeed ? replayRequest.fixedSeed : (unsigned)std::time(nullptr);
  return recording.header.seed;
}

void applyReplaySettings() {
  session.playback = playingBack();
  if (!playingBack()) return;
  session.replaysOffered = recording.header.replaysOffered;
  session.continueOffered = recording.header.continueOffered;
  // The display and sound are the player's: no tick reads these, and the
  // world hash takes colours as depth-free channels, so a recording plays
  // back the same at any colour depth, window size, frame rate and volume.
  // The recording keeps its own for information.
  Settings recorded;
  for (int i = 0; i < SETTING_COUNT; i++) settingValue(recorded, i) = recording.header.settings[i];
  keepPlayersOwnSettings(recorded, settings);
  settings = recorded;
  for (int m = 0; m < SHIP_MODELS; m++) world.shipUnlocked[m] = (recording.header.unlocked >> m) & 1;
}

void beginSession() {
  if (playingBack()) {
    world.lastClockMs = recording.header.clockStart;
    enterRecordedSnapshot();
    return;
  }
  ReplayHeader& h = recording.header;
  h.gameVersion = QUELLBANE_VERSION;
  h.clockStart = world.lastClockMs;
  for (int i = 0; i < SETTING_COUNT; i++) h.settings[i] = settingValue(settings, i);
  h.continueOffered = session.continueOffered;
  h.replaysOffered = session.replaysOffered;
  h.unlocked = 0;
  for (int m = 0; m < SHIP_MODELS; m++)
    if (world.shipUnlocked[m]) h.unlocked |= (uint8_t)(1u << m);
}

void restartRecordingFrom(std::string snapshot) {
  session.continuedFrom.clear();  // `snapshot` is a copy: it may have been this
  if (playingBack()) return;
  recording.header.startSnapshot = snapshot;
  recording.header.clockStart = world.tickInput.clockMs;
  recording.ticks.clear();
  recording.events.clear();
}

InputRecord nextTickInput() {
  if (!playingBack()) return recordTickInput(readInput());
  playClicks();
  if (eventFailed || playedTicks >= recording.ticks.size()) return world.tickInput;
  return recording.ticks[playedTicks++];
}

InputRecord recordTickInput(const InputRecord& input) {
  noteLastGame();
  if (recording.ticks.size() < REPLAY_MAX_TICKS) recording.ticks.push_back(input);
  return input;
}

void setReplayToPlay(const Replay& replay) {
  recording = replay;
  playedTicks = 0;
  nextEvent = 0;
  eventFailed = false;
}

Replay sessionRecording() {
  Replay now = recording;
  now.finalHash = worldHash();
  noteLastGame();
  now.header.summary = lastGame;
  now.header.summary.known = true;
  now.header.summary.savedAt = (int64_t)std::time(nullptr);
  return now;
}

bool sessionRecordingFull() { return recording.ticks.size() >= REPLAY_MAX_TICKS; }

void recordClick(const MenuItem* item) {
  // A greyed-out button does nothing, so its click is not kept; any enabled
  // button with the same action and direction does what this one does.
  // The program's own buttons ask for nothing of the game (isProgramAction).
  if (playingBack() || item->disabled || isProgramAction(item->action) ||
      recording.ticks.size() >= REPLAY_MAX_TICKS)
    return;
  recording.events.push_back(
      {(uint32_t)recording.ticks.size(), item->action, itemDirection(item), -1});
}

void saveSessionRecording() {
  std::string bytes = encodeReplay(sessionRecording());
  std::string error;
  std::string last = lastReplayPath();
  if (!last.empty() && preparePlayerFolder() && !writeFileSafely(last, bytes, error))
    std::fprintf(stderr, "quellbane: %s\n", error.c_str());
  if (!replayRequest.recordPath.empty() && !writeFileSafely(replayRequest.recordPath, bytes, error))
    std::fprintf(stderr, "quellbane: %s\n", error.c_str());
}

// The window's playback, with its pause, speeds and seeks (app/scrub.h).
int runPlayback() { return runScrubPlayback(); }

int runTimedemo() {
  std::vector<double> tickMs, drawMs, copyMs, frameMs;
  for (auto* times : {&tickMs, &drawMs, &copyMs, &frameMs}) times->reserve(recording.ticks.size());
  TickTrace trace;
  Clock::time_point start = Clock::now();
  while (!replayFinished() && !key[KEY_ESC] && !shutdownRequested()) {
    Clock::time_point tickStart = Clock::now();
    runOneTick();
    tickMs.push_back(msSince(tickStart));
    Clock::time_point frameStart = Clock::now();
    drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
    drawMs.push_back(msSince(frameStart));
    Clock::time_point copyStart = Clock::now();
    showPicture(session.backBuffer);
    copyMs.push_back(msSince(copyStart));
    frameMs.push_back(msSince(frameStart));
    trace.add(playedTicks, tickMs.back(), drawMs.back(), copyMs.back());
  }
  double seconds = msSince(start) / 1000;
  std::printf("ticks %zu, frames %zu, seconds %.3f, fps %.1f\n", playedTicks, frameMs.size(),
              seconds, seconds > 0 ? frameMs.size() / seconds : 0);
  printTimes("tick", tickMs);
  printTimes("frame", frameMs);
  printTimes("copy", copyMs);
  int status = reportEnd();
  return trace.save() ? status : (status ? status : 1);
}

void startUpHeadless() {
  static bool installed = false;
  if (!installed) {
    setUpFileLocations();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
      fatalError("cannot start Allegro: %s", allegro_error);
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    installed = true;
  }
  applyReplaySettings();
  set_color_depth(settings.colourDepth);
  session.screenWidth = 640;
  session.screenHeight = 480;
  loadGameData();
  setUpLoop();
}

int runHeadlessTimedemo() {
  startUpHeadless();
  TickTrace trace;
  Clock::time_point start = Clock::now();
  while (!replayFinished()) {
    Clock::time_point tickStart = Clock::now();
    runOneTick();
    trace.add(playedTicks, msSince(tickStart), 0, 0);
  }
  double seconds = msSince(start) / 1000;
  std::printf("ticks %zu, seconds %.3f, ticks per second %.0f\n", playedTicks, seconds,
              seconds > 0 ? playedTicks / seconds : 0);
  int status = reportEnd();
  return trace.save() ? status : (status ? status : 1);
}
