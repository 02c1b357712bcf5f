// What the program does for the menus' own buttons (isProgramAction): keeps
// the session's recording under a dated name ("Save Replay"), and runs the
// Replays page, where a chosen recording plays in the window inside the
// player's session. No tick of the player's game runs meanwhile and nothing
// of it is recorded; it comes back as it was.
#pragma once

#include <ctime>
#include <string>

// Carries out what the last click asked of the program, if anything.
void carryOutProgramRequests();

// Writes the session's recording as it stands into `folder` (made when
// missing) under keptReplayName(when); the path written, or "" with the
// reason in `error`. Never in a playback.
std::string keepSessionReplay(const std::string& folder, std::time_t when, std::string& error);
