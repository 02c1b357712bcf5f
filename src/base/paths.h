// Where the game's files live: its Data folder, and the folder that keeps the
// settings, the unlocked ships and the last replay.
//
// Started from a folder that holds the game's Data/ (as build/run is: a Data
// folder with the font in it), everything stays in that folder as it always
// has. Otherwise the program is an installed one:
// its data is found from its own location (/proc/self/exe) at
// <prefix>/share/quellbane/Data, and the player's files go to
// $XDG_CONFIG_HOME/quellbane (default ~/.config/quellbane).
#pragma once

#include <string>

// The player's folder from the two variables as the XDG base directory rules
// read them: XDG_CONFIG_HOME when it is an absolute path, otherwise
// HOME/.config; "" when neither gives an absolute path. Doubled slashes are
// allowed; a path with "." or ".." parts is ignored like a relative one.
std::string configFolderFrom(const char* xdgConfigHome, const char* home);

// The data root (the folder that holds the game's Data/) of a program at
// exePath: the program's own folder when Data/ is beside it, else
// <prefix>/share/quellbane for a program in <prefix>/bin (or
// <prefix>/games); "" when neither holds it.
std::string dataRootFor(const std::string& exePath);

// The data root of the running program (from /proc/self/exe), as
// dataRootFor finds it; "" when there is none.
std::string programDataRoot();

// Decides where the files live and makes the data root the working folder,
// so Data/ paths read from it. Returns false, with a message on stderr, when
// no Data folder can be found. Until this runs the files are in the working
// folder, which is what the unit tests use.
bool setUpFileLocations();

// Full paths of the player's files ("" when there is nowhere to keep them).
std::string settingsPath();
std::string shipDataPath();
std::string lastReplayPath();
std::string recordsPath();
// The folder "Save Replay" keeps recordings in, and the Replays page lists.
std::string replaysFolderPath();
// The game left running at the last exit, kept to be continued.
std::string suspendedGamePath();
// The folder the screenshot key writes its pictures into.
std::string screenshotFolderPath();

// Makes sure the folder for the player's files exists (created with mode
// 0700 on first use). Says once on stderr why not, and returns false, when it
// cannot be made; the game then goes on without keeping its files.
bool preparePlayerFolder();
