// The scrubbing playback (see scrub.h).
#include "app/scrub.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/display.h"
#include "app/replay.h"
#include "app/screenshot_key.h"
#include "app/tick.h"
#include "base/assets.h"
#include "base/session.h"
#include "base/signals.h"
#include "flow/key_frames.h"
#include "front/frame.h"
#include "sim/world.h"

namespace {

// frames[i] is the game before tick i * KEY_FRAME_INTERVAL ran; cursors[i]
// where the playback stood then.
KeyFrames kept;
std::vector<PlaybackCursor> cursors;

bool seekFailed = false;

}  // namespace

void startKeyFrames() {
  kept = KeyFrames();
  cursors.clear();
  seekFailed = false;
}

void playRecordedTick() {
  PlaybackCursor at = playbackCursor();
  if (at.tick >= playbackLength() || playbackFailed()) return;
  if (at.tick % KEY_FRAME_INTERVAL == 0 && at.tick / KEY_FRAME_INTERVAL == kept.frames.size()) {
    keepKeyFrame(kept);
    cursors.push_back(at);
  }
  tickCounter++;  // logicTick takes one tick owed off the count
  logicTick(nextTickInput());
}

bool seekPlayback(size_t tick) {
  tick = std::min(tick, playbackLength());
  size_t now = playbackCursor().tick;
  if (!kept.frames.empty()) {
    size_t nearest = std::min(tick / KEY_FRAME_INTERVAL, kept.frames.size() - 1);
    size_t from = nearest * KEY_FRAME_INTERVAL;
    // Running on is the shorter way when the tick is ahead and no key frame
    // lies between.
    if (tick < now || from > now) {
      std::string error;
      if (!enterKeyFrame(kept, nearest, error)) {
        std::fprintf(stderr, "quellbane: cannot seek: %s\n", error.c_str());
        seekFailed = true;
        return false;
      }
      setPlaybackCursor(cursors[nearest]);
    }
  }
  while (playbackCursor().tick < tick && !playbackFailed()) playRecordedTick();
  return !playbackFailed();
}

KeyFrameStats keyFrameStats() { return {kept.frames.size(), kept.bytes, kept.snapshotBytes}; }

namespace {

// The rail under the picture: a strip across the bottom of the picture shown
// with the time, the rail itself and the speed. It sits below the game's
// picture when the window has the room (pictureStripRows), else over the
// bottom of it.
struct RailLayout {
  int top, bottom;          // the strip
  int left, right;          // the rail
  int barTop, barBottom;    // the rail's bar
};
RailLayout rail = {458, 480, 96, 548, 466, 472};

RailLayout railAtBottomOf(int height) {
  int top = height - SEEK_RAIL_ROWS;
  return {top, height, 96, 548, top + 8, top + 14};
}

// The speeds 1 to 5 choose: quarters of a tick run per timer tick.
struct Speed {
  int quarters;
  const char* name;
};
const Speed speeds[] = {
    // quarters  shown
    {1, "1/4x"},
    {4, "1x"},
    {8, "2x"},
    {16, "4x"},
    {32, "8x"},
};
constexpr int NORMAL_SPEED = 1;
constexpr int LOUDEST_HEARD_SPEED = 2;  // faster than 2x plays silent
constexpr size_t JUMP_TICKS = 10 * 60;
// Ticks run at most in one frame, so a slow machine falls behind rather than
// freezing.
constexpr int MOST_QUARTERS_OWED = 32 * 8;

struct Viewer {
  bool paused = false;
  int speed = NORMAL_SPEED;
  int quartersOwed = 0;
  bool touched = false;  // a key or the rail was used: the end waits for more
  bool dragging = false;
  size_t dragTick = 0;
  int soundVolume = -1;  // the player's, put back when the sound follows again
  bool muted = false;
  bool preparing = false;  // the key frames are being made
};

// The keys pressed since the playback's last look, queued by Allegro's
// keyboard thread: a press shorter than a frame is seen all the same.
constexpr int PRESS_QUEUE = 64;
std::atomic<int> pressQueue[PRESS_QUEUE];
std::atomic<unsigned> pressesIn{0}, pressesOut{0};

// Keys seen down. A release of a key never seen going down is taken as a
// press too: Allegro's X11 keyboard takes in the keys held as the window
// gains the focus without reporting them, so a key pressed in that moment
// would otherwise be lost.
std::atomic<bool> seenDown[128];

void queuePress(int scancode) {
  int code = scancode & 0x7f;
  bool release = scancode & 0x80;
  if (release && seenDown[code].exchange(false)) return;
  if (!release) seenDown[code].store(true);
  unsigned in = pressesIn.load();
  if (in - pressesOut.load() >= PRESS_QUEUE) return;
  pressQueue[in % PRESS_QUEUE].store(code);
  pressesIn.store(in + 1);
}
END_OF_FUNCTION(queuePress)

int nextPress() {
  unsigned out = pressesOut.load();
  if (out == pressesIn.load()) return 0;
  int scancode = pressQueue[out % PRESS_QUEUE].load();
  pressesOut.store(out + 1);
  return scancode;
}

void formatTime(char* text, size_t size, size_t ticks) {
  size_t seconds = ticks / 60;
  std::snprintf(text, size, "%zu:%02zu", seconds / 60, seconds % 60);
}

// The rail with the playback at `tick`.
void drawRail(BITMAP* picture, const Viewer& v, size_t tick) {
  size_t length = std::max<size_t>(playbackLength(), 1);
  FONT* text = assets.gameFont ? assets.gameFont : font;
  rectfill(picture, 0, rail.top, picture->w - 1, rail.bottom - 1, makecol(12, 14, 22));
  hline(picture, 0, rail.top, picture->w - 1, makecol(70, 80, 110));
  rectfill(picture, rail.left, rail.barTop, rail.right, rail.barBottom, makecol(50, 56, 76));
  int at = rail.left + (int)((rail.right - rail.left) * (double)std::min(tick, length) / length);
  rectfill(picture, rail.left, rail.barTop, at, rail.barBottom, makecol(90, 200, 255));
  // Where key frames reach: seeks up to there are quick.
  size_t known = kept.frames.empty() ? 0 : (kept.frames.size() - 1) * KEY_FRAME_INTERVAL;
  if (!v.preparing && kept.frames.size() * KEY_FRAME_INTERVAL >= length) known = length;
  int knownX = rail.left + (int)((rail.right - rail.left) * (double)std::min(known, length) / length);
  hline(picture, rail.left, rail.barBottom + 2, knownX, makecol(90, 110, 150));
  rectfill(picture, at - 2, rail.barTop - 4, at + 2, rail.barBottom + 4, makecol(255, 255, 255));
  char now[32], all[32], label[80];
  formatTime(now, sizeof now, tick);
  formatTime(all, sizeof all, playbackLength());
  std::snprintf(label, sizeof label, "%s / %s", now, all);
  int middle = (rail.top + rail.bottom) / 2 - text_height(text) / 2;
  textout_ex(picture, text, label, 6, middle, makecol(230, 230, 240), -1);
  const char* state = v.preparing ? "preparing" : v.paused ? "paused" : speeds[v.speed].name;
  textout_right_ex(picture, text, state, picture->w - 6, middle, makecol(230, 230, 240), -1);
}

// The tick under a picture column of the rail.
size_t tickAtRail(int x) {
  double fraction = std::clamp((double)(x - rail.left) / (rail.right - rail.left), 0.0, 1.0);
  return (size_t)(fraction * playbackLength() + 0.5);
}

// The playback's sound on or off; the player's volume is kept to put back.
void setMuted(Viewer& v, bool mute) {
  if (mute == v.muted) return;
  if (v.soundVolume < 0) {
    int midi;
    get_volume(&v.soundVolume, &midi);
    if (v.soundVolume < 0) v.soundVolume = 255;
  }
  set_volume(mute ? 0 : v.soundVolume, -1);
  v.muted = mute;
}

// Sound follows the speed: heard at up to 2x, silent while paused, dragged
// or faster.
void followSpeedWithSound(Viewer& v) {
  setMuted(v, v.paused || v.dragging || v.speed > LOUDEST_HEARD_SPEED);
}

// A seek runs silent: the hundreds of ticks it may run would sound at once.
void seekTo(Viewer& v, size_t tick) {
  bool wasMuted = v.muted;
  setMuted(v, true);
  v.touched = true;
  seekPlayback(tick);
  setMuted(v, wasMuted);
}

void seekBy(Viewer& v, long delta) {
  seekTo(v, (size_t)std::max(0L, (long)playbackCursor().tick + delta));
}

// The keys and the rail; false when the playback should end.
bool readViewerInput(Viewer& v) {
  if (key[KEY_ESC]) return false;
  // Presses are queued as they come, so one shorter than a slow frame (a
  // seek) is not lost.
  for (int scancode; (scancode = nextPress()) != 0;) {
    if (scancode == KEY_ESC) return false;
    if (scancode >= KEY_1 && scancode <= KEY_5) v.speed = scancode - KEY_1, v.touched = true;
    switch (scancode) {
      case KEY_SPACE: v.paused = !v.paused, v.touched = true; break;
      case KEY_STOP:
        if (v.paused) playRecordedTick(), v.touched = true;
        break;
      case KEY_COMMA:
        if (v.paused && playbackCursor().tick > 0) seekBy(v, -1);
        break;
      case KEY_LEFT: seekBy(v, -(long)JUMP_TICKS); break;
      case KEY_RIGHT: seekBy(v, (long)JUMP_TICKS); break;
      case KEY_HOME: seekTo(v, 0); break;
      case KEY_END: seekTo(v, playbackLength()); break;
      default: break;
    }
  }
  int x = 0, y = 0;
  pictureFromWindow(displayLayout, mouse_x, mouse_y, x, y);
  bool button = (mouse_b & 1) != 0;
  if (button && (v.dragging || (y >= rail.top && y < rail.bottom && x >= rail.left - 4 && x <= rail.right + 4))) {
    size_t target = tickAtRail(x);
    if (!v.dragging || target != v.dragTick) seekTo(v, target);
    v.dragging = true, v.dragTick = target, v.touched = true;
  } else {
    v.dragging = false;
  }
  return true;
}

void runOwedTicks(Viewer& v) {
  int owed = tickCounter.exchange(0);
  if (v.paused) {
    v.quartersOwed = 0;
    return;
  }
  v.quartersOwed = std::min(v.quartersOwed + owed * speeds[v.speed].quarters, MOST_QUARTERS_OWED);
  for (; v.quartersOwed >= 4 && playbackCursor().tick < playbackLength(); v.quartersOwed -= 4)
    playRecordedTick();
}

// Plays the whole recording through once, silent, keeping its key frames,
// so that a jump anywhere lands near one (a jump past the key frames made
// would have to play every tick up to it); the picture of the start stays
// shown while the line under the rail grows with them. Then back to the
// start. False when Escape or a signal ended it.
bool prepareKeyFrames(Viewer& v, BITMAP* shown) {
  using Clock = std::chrono::steady_clock;
  v.preparing = true;
  setMuted(v, true);
  bool stopped = false;
  while (playbackCursor().tick < playbackLength() && !playbackFailed() && session.running) {
    if (key[KEY_ESC] || shutdownRequested()) {
      stopped = true;
      break;
    }
    // A slice of ticks, then the rail shown again: the window stays alive.
    Clock::time_point sliceEnd = Clock::now() + std::chrono::milliseconds(40);
    while (Clock::now() < sliceEnd && playbackCursor().tick < playbackLength() && !playbackFailed() &&
           session.running)
      for (int i = 0; i < 32; i++) playRecordedTick();
    drawRail(shown, v, 0);
    showPicture(shown);
    takeScreenshotOnKey(shown);
  }
  v.preparing = false;
  seekPlayback(0);
  tickCounter = 0;  // the ticks owed while it ran are not the playback's
  setMuted(v, false);
  return !stopped;
}

}  // namespace

int runScrubPlayback() {
  startKeyFrames();
  // The picture shown: the game's with the rail's strip beneath it.
  BITMAP* shown = session.backBuffer;
  if (pictureStripRows >= SEEK_RAIL_ROWS)
    shown = create_bitmap(PICTURE_WIDTH, PICTURE_HEIGHT + pictureStripRows);
  if (!shown) shown = session.backBuffer;
  clear_bitmap(shown);
  rail = railAtBottomOf(shown->h);
  Viewer v;
  pressesOut.store(pressesIn.load());
  for (int k = 0; k < 128; k++) seenDown[k].store(k < KEY_MAX && key[k]);
  keyboard_lowlevel_callback = queuePress;
  drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
  if (shown != session.backBuffer) blit(session.backBuffer, shown, 0, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
  bool prepared = prepareKeyFrames(v, shown);
  while (prepared && session.running && !shutdownRequested() && !playbackFailed() && !seekFailed) {
    if (!readViewerInput(v)) break;
    followSpeedWithSound(v);
    runOwedTicks(v);
    if (playbackCursor().tick >= playbackLength()) {
      // Watched straight through, the playback ends at the end as it always
      // has; once scrubbed, it waits there to be taken back.
      if (!v.touched) break;
      v.paused = true;
    }
    drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
    if (shown != session.backBuffer) blit(session.backBuffer, shown, 0, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
    drawRail(shown, v, playbackCursor().tick);
    showPicture(shown);
    takeScreenshotOnKey(shown);
    waitForTick();
  }
  if (shown != session.backBuffer) destroy_bitmap(shown);
  keyboard_lowlevel_callback = nullptr;
  if (v.muted) set_volume(v.soundVolume, -1);
  if (seekFailed) return 1;
  return finishPlayback();
}
