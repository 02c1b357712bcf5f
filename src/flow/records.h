// The player's records: the ten best survival games (wave, time, ship model,
// difficulty, date; the rank title follows from the wave) and the best story
// time on each difficulty, kept in records.cfg beside the settings. A game's
// end offers its result; a new record is written at once (beside the file
// and renamed into place) and the end-of-game picture says "New record!".
#pragma once

#include <cstdint>
#include <string>

constexpr int SURVIVAL_RECORDS = 10;
constexpr int DIFFICULTIES = 4;

struct SurvivalRecord {
  int wave;
  uint32_t timeMs;
  int model;       // 1 to 5
  int difficulty;  // 1 to 4
  char date[11];   // YYYY-MM-DD
};

struct StoryRecord {
  bool kept;
  uint32_t timeMs;
  int model;
  char date[11];
};

struct Records {
  int survivalCount = 0;
  SurvivalRecord survival[SURVIVAL_RECORDS];  // best first
  StoryRecord story[DIFFICULTIES] = {};       // by difficulty 1 to 4
};

extern Records records;
// Set when the game that just ended made a record, until the next game
// starts; the end-of-game pictures show "New record!" while it is set.
extern bool newRecordMade;

// The file's text, and the records read back from it: false (and `read`
// untouched) for anything that is not a whole, well-formed records file.
std::string recordsText(const Records& kept);
bool parseRecords(const std::string& text, Records& read);

// Whether a result would make the lists (a better survival game than the
// tenth, a faster story than the one kept), and adding it; both keep the
// lists in order.
bool addSurvivalResult(Records& kept, const SurvivalRecord& result);
bool addStoryResult(Records& kept, int difficulty, const StoryRecord& result);

// records.cfg read at start-up (at most 16 KB): a damaged file is set aside
// as records.cfg.damaged with one line on the terminal, and the game starts
// with no records.
void loadRecords();
// A survival game ended at `wave` after survivedMs / a story game won after
// `ticks` ticks of play: the result is offered to the records, which are
// saved when it made one (never while a recording is played back).
void offerSurvivalResult(int wave, uint32_t survivedMs);
void offerStoryResult(int ticks);
// Today's date as YYYY-MM-DD.
void todayText(char (&date)[11]);
