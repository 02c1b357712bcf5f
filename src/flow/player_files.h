// The player's own files and the game's settings kept apart: a session of
// the player's own starts from the player's settings and unlocks and saves
// every change at once; a playback runs on the recording's and never writes.
#pragma once

// After the player's files are read: the settings and the world's unlocks
// become the player's.
void startWithPlayersFiles();
// A setting changed in the menus: kept in the player's files at once.
void keepSettingsForPlayer();
// A ship won: added to the player's unlocks (which only ever grow) and kept
// on disk at once, so a crash or a kill never loses it.
void keepUnlocksForPlayer();
