// The recorders: what writes the golden games (tests/data/golden) and the kept
// recordings (tests/data/replays) that the tests play back. Each returns the
// program's exit status and says on stderr what went wrong.
#pragma once

#include <string>
#include <vector>

// Plays every golden game with the autopilot and writes it into `directory`.
int recordGoldenGames(const std::string& directory);
// Rewrites the checkpoints of every golden game in `directory` from its own
// replay: for a change to what the world hash covers, never to what the game
// does (the golden games test passes with the old hashes first).
int rehashGoldenGames(const std::string& directory);
// Names of the kept recordings, and one of them made into `directory`.
std::vector<std::string> keptRecordingNames();
int makeKeptRecording(const std::string& directory, const std::string& name);
// Writes the seed corpora of the suspended game's and the records' fuzz
// targets into `directory`/snapshot and `directory`/records.
int makeFuzzSeeds(const std::string& directory);
