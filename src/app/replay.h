// Recording every game session from program start, and playing a recording
// back: in the window at normal speed (--play), as fast as possible with a
// frame per tick (--timedemo) or with the logic alone and no window
// (--timedemo --no-window).
#pragma once

#include <cstdint>
#include <string>

#include "base/input.h"
#include "base/replay_file.h"

struct MenuItem;

enum ReplayMode { REPLAY_NONE = 0, REPLAY_PLAY = 1, REPLAY_TIMEDEMO = 2, REPLAY_TIMEDEMO_HEADLESS = 3 };

// What the command line asked for (app/options.cpp fills it).
struct ReplayRequest {
  ReplayMode mode = REPLAY_NONE;
  std::string playPath;    // the recording to play
  std::string recordPath;  // --record: a copy of this session's recording
  unsigned fixedSeed = 0;  // not 0: the seed start-up uses instead of the time
  std::string tracePath;  // --trace: a timedemo writes each tick's times here
};
extern ReplayRequest replayRequest;

// Reads the recording to play; false with a message on stderr when it
// cannot be used.
bool loadRequestedReplay();
bool playingBack();
// Where the playback is: the ticks fed so far, and whether it has ended
// (every tick fed, or a recorded click that failed).
size_t playbackTick();
bool playbackFinished();

// The seed start-up gives the game's generator: the recording's when playing back, a
// new one (kept for the recording) otherwise.
unsigned startUpSeed();
// After the settings are loaded: a playback uses the recording's settings
// and unlocks, but the display's (full screen, colour depth, window scale,
// frame limit) stay the player's.
void applyReplaySettings();
// When the loop is about to begin: notes the settings and the clock.
void beginSession();

// The input of the next tick: read from Allegro and recorded, or, when
// playing back, the recording's (with its clicks carried out first).
InputRecord nextTickInput();
// The session's recording begins again from a continued game's snapshot.
void restartRecordingFrom(std::string snapshot);
// A menu click about to be carried out between ticks, kept as the button's
// action and direction.
void recordClick(const MenuItem* item);

// Where a playback stands: the ticks fed and the next recorded click. Key
// frames (app/scrub.h) keep it with the game and put it back on a seek.
struct PlaybackCursor {
  size_t tick = 0;
  size_t nextEvent = 0;
};
PlaybackCursor playbackCursor();
void setPlaybackCursor(const PlaybackCursor& cursor);
// The ticks of the recording played, and whether a click of it failed.
size_t playbackLength();
bool playbackFailed();
// Prints how the playback ended (the final hash); its exit status.
int finishPlayback();

// The main loops of a playback; each returns the exit status.
int runPlayback();
int runTimedemo();
int runHeadlessTimedemo();

// Start-up without a window or input devices (Allegro's SYSTEM_NONE, silent
// sound, memory bitmaps at the settings' colour depth), then setUpLoop: the
// start of a --no-window timedemo, and of sessions driven by tests.
void startUpHeadless();
// Notes a tick's input in the recording and returns it (nextTickInput does
// this with what it reads from Allegro).
InputRecord recordTickInput(const InputRecord& input);
// Makes `replay` the recording nextTickInput plays, from its first tick.
void setReplayToPlay(const Replay& replay);
// The recording as it stands, with the world hash of now as its final hash
// and the summary of its last game, written now.
Replay sessionRecording();
// The session's recording holds as many ticks as a recording may: it no
// longer replays to the world of now.
bool sessionRecordingFull();


// After the loop of a normal session: writes last.qbreplay (and the
// --record copy).
void saveSessionRecording();
