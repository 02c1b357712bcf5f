// Watching a recording like a video: pause, a tick forward or back, five
// speeds, jumps of ten seconds, the start and the end, and a seek rail under
// the picture. As it starts, the playback plays the recording through once,
// silent, keeping a key frame every few seconds (flow/key_frames.h); a seek
// enters the nearest one before the tick and runs on from there, so the
// picture after a seek is the one playing would have reached, and no seek
// has more than a key frame's interval to run. The playback's keys and
// clicks are read here and never fed to the game.
#pragma once

#include <cstddef>

// A key frame every this many ticks.
constexpr size_t KEY_FRAME_INTERVAL = 300;
// The rows of the seek rail's strip, shown under the game's picture.
constexpr int SEEK_RAIL_ROWS = 22;

// Forgets the key frames: a new recording is about to play from its start.
void startKeyFrames();
// Runs the next recorded tick (none past the end), keeping a key frame when
// the tick is due one.
void playRecordedTick();
// Brings the playback to `tick` (held to the recording): from a key frame
// when that is nearer than running on. False when a key frame or a click of
// the recording failed (said on the terminal).
bool seekPlayback(size_t tick);

struct KeyFrameStats {
  size_t count = 0;
  size_t bytes = 0;          // all they hold: snapshots, tiles (shared ones once), tile lists
  size_t snapshotBytes = 0;  // the snapshots alone
};
KeyFrameStats keyFrameStats();

// Plays the loaded recording in the open window with its pause, speeds,
// seeks and rail (under the picture when the display was opened with
// pictureStripRows of SEEK_RAIL_ROWS, over its bottom otherwise); the exit
// status. --play's loop, and playRecordingFile's (app/recording_player.h).
int runScrubPlayback();
