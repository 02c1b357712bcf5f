// The Replays page: the recordings to watch, newest first, a row each with
// the last game's mode, the level or wave it reached, the length and the
// date, a page of rows at a time; and the line a "Save Replay" leaves on the
// box that ends a game.
#pragma once

#include <string>
#include <vector>

#include "base/replay_list.h"

constexpr int REPLAY_ROWS_PER_PAGE = 8;

// The pages `count` recordings fill (at least one, for the empty page).
int replayPageCount(size_t count);
// Builds page `page` of `list` with a note under the rows ("" for none).
void openReplaysPage(const std::vector<ReplayListEntry>& list, int page, const std::string& note);

// The texts of a row (for the page, and its tests).
std::string replayModeText(const ReplayListEntry& entry);
std::string replayReachedText(const ReplayListEntry& entry);
std::string replayLengthText(uint32_t ticks);
std::string replayDateText(int64_t date);

// session.replayNote over the box or picture it was left on.
void drawReplayNote();
