// The player's records (see records.h): the text of records.cfg, its strict
// reader, the ordered lists, and loading and saving beside the settings.
#include "flow/records.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "base/objects.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"

// Keeps one in-memory Records value in step with a small text file. At start-up the text goes
// through a strict parser that fills the value whole or not at all. When a game ends, its result
// is dated and offered to an add function, and the file is rewritten from memory only if that
// function took it. loadRecords has to run before the first offer, because a save writes out the
// entire value and not just the new entry.
Records records;
bool newRecordMade = false;

namespace {

constexpr size_t RECORDS_FILE_LIMIT = 16 * 1024;
const char RECORDS_HEADER[] = "# Quellbane records, version 1";

// Checks the shape only, not the calendar: 2024-19-99 passes. The exact length also guarantees
// that the parser's 11-byte copies end with the terminator.
bool validDate(const char* date) {
  if (std::strlen(date) != 10) return false;
  for (int i = 0; i < 10; i++) {
    bool dash = i == 4 || i == 7;
    if (dash ? date[i] != '-' : (date[i] < '0' || date[i] > '9')) return false;
  }
  return true;
}

bool validModel(long model) { return model >= 1 && model <= SHIP_MODELS; }
bool validDifficulty(long difficulty) { return difficulty >= 1 && difficulty <= DIFFICULTIES; }
// Two days of play is more than any game lasts.
bool validTime(long ms) { return ms >= 0 && ms <= 2L * 24 * 60 * 60 * 1000; }

// The better survival game: the higher wave, then the longer time.
bool better(const SurvivalRecord& a, const SurvivalRecord& b) {
  if (a.wave != b.wave) return a.wave > b.wave;
  // Strict, so of two equal results neither is better: an equal newcomer goes below the older one,
  // and the parser accepts equal neighbours.
  return a.timeMs > b.timeMs;
}

}  // namespace

std::string recordsText(const Records& kept) {
  std::string text = std::string(RECORDS_HEADER) + "\n";
  char line[128];
  for (int i = 0; i < kept.survivalCount; i++) {
    const SurvivalRecord& r = kept.survival[i];
    std::snprintf(line, sizeof line, "Survival=%d %u %d %d %s\n", r.wave, (unsigned)r.timeMs,
                  r.model, r.difficulty, r.date);
    text += line;
  }
  for (int d = 0; d < DIFFICULTIES; d++) {
    const StoryRecord& r = kept.story[d];
    if (!r.kept) continue;
    std::snprintf(line, sizeof line, "Story=%d %u %d %s\n", d + 1, (unsigned)r.timeMs, r.model,
                  r.date);
    text += line;
  }
  return text;
}

bool parseRecords(const std::string& text, Records& read) {
  Records parsed;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != RECORDS_HEADER) return false;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    long a, b, c, d;
    char date[16] = {}, rest[2] = {};
    if (line.rfind("Survival=", 0) == 0) {
      // The final %1s catches anything after the date: "Survival=12 61000 2 3 2024-05-01 x"
      // converts six fields instead of five and is refused.
      if (std::sscanf(line.c_str(), "Survival=%ld %ld %ld %ld %15s %1s", &a, &b, &c, &d, date, rest) != 5)
        return false;
      if (a < 1 || a > 100000 || !validTime(b) || !validModel(c) || !validDifficulty(d) ||
          !validDate(date) || parsed.survivalCount >= SURVIVAL_RECORDS)
        return false;
      SurvivalRecord& r = parsed.survival[parsed.survivalCount++];
      r = {(int)a, (uint32_t)b, (int)c, (int)d, {}};
      std::memcpy(r.date, date, 11);
    } else if (line.rfind("Story=", 0) == 0) {
      if (std::sscanf(line.c_str(), "Story=%ld %ld %ld %15s %1s", &a, &b, &c, date, rest) != 4)
        return false;
      // The difficulty must be tested first, since a - 1 then indexes the story array. A second
      // line for the same difficulty refuses the whole file.
      if (!validDifficulty(a) || !validTime(b) || !validModel(c) || !validDate(date) ||
          parsed.story[a - 1].kept)
        return false;
      StoryRecord& r = parsed.story[a - 1];
      r = {true, (uint32_t)b, (int)c, {}};
      std::memcpy(r.date, date, 11);
    } else {
      return false;
    }
  }
  // Kept best first; a file out of order was not written by the game.
  for (int i = 1; i < parsed.survivalCount; i++)
    if (better(parsed.survival[i], parsed.survival[i - 1])) return false;
  // Assigned only once every line and the order have passed, so loadRecords can hand in the global
  // value and still have it empty after a failure.
  read = parsed;
  return true;
}

bool addSurvivalResult(Records& kept, const SurvivalRecord& result) {
  // Climbs from the end past every worse entry: with waves 9, 7, 7 kept, a result of wave 8 moves
  // from place 3 to place 1.
  int place = kept.survivalCount;
  while (place > 0 && better(result, kept.survival[place - 1])) place--;
  if (place >= SURVIVAL_RECORDS) return false;
  // With ten kept, the shift starts at index 9 and the tenth entry drops out; with three kept, it
  // starts at the free index 3.
  int last = std::min(kept.survivalCount, SURVIVAL_RECORDS - 1);
  for (int i = last; i > place; i--) kept.survival[i] = kept.survival[i - 1];
  kept.survival[place] = result;
  if (kept.survivalCount < SURVIVAL_RECORDS) kept.survivalCount++;
  return true;
}

bool addStoryResult(Records& kept, int difficulty, const StoryRecord& result) {
  if (!validDifficulty(difficulty)) return false;
  StoryRecord& best = kept.story[difficulty - 1];
  // An equal time does not replace the kept one, so the earlier date stays.
  if (best.kept && best.timeMs <= result.timeMs) return false;
  best = result;
  best.kept = true;
  return true;
}

void todayText(char (&date)[11]) {
  std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
}

void loadRecords() {
  records = Records();
  std::string path = recordsPath(), text;
  if (path.empty()) return;
  if (!readRegularFile(path.c_str(), RECORDS_FILE_LIMIT + 1, text)) {
    // A missing file is normal before any record is made, so it passes silently.
    if (errno != ENOENT)
      std::fprintf(stderr, "Quellbane: %s is not a readable file; no records read\n", path.c_str());
    return;
  }
  if (text.size() <= RECORDS_FILE_LIMIT && parseRecords(text, records)) return;
  // Set aside rather than lost, and never read again as it stands.
  std::string aside = path + ".damaged";
  bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
  std::fprintf(stderr, "Quellbane: %s is damaged; %s, and the records start afresh\n", path.c_str(),
               moved ? ("set aside as " + aside).c_str() : "left as it is");
}

namespace {

void saveRecords() {
  if (session.playback || !preparePlayerFolder()) return;
  std::string path = recordsPath();
  if (path.empty()) return;
  if (!replaceFileSafely(path.c_str(), recordsText(records)))
    std::fprintf(stderr, "Quellbane: cannot save %s; the new record is not kept\n", path.c_str());
}

// Without a ship the model falls back to 1, which the parser accepts when the file is read back.
int shipModelNow() { return world.playerShip ? world.playerShip->shipModel : 1; }

}  // namespace

void offerSurvivalResult(int reachedWave, uint32_t survivedMs) {
  // A playback replays someone's game: it is not the player's record.
  if (session.playback) return;
  SurvivalRecord result = {reachedWave, survivedMs, shipModelNow(), settings.difficulty, {}};
  todayText(result.date);
  // Assigned either way, so a result that makes no record also clears the flag.
  newRecordMade = addSurvivalResult(records, result);
  if (newRecordMade) saveRecords();
}

void offerStoryResult(int ticks) {
  if (session.playback) return;
  // Ticks count as sixtieths of a second: 5400 ticks give 90000 ms. The 64-bit product matters
  // because ticks * 1000 would overflow an int beyond 2147483 ticks, about ten hours.
  StoryRecord result = {true, (uint32_t)((int64_t)ticks * 1000 / 60), shipModelNow(), {}};
  todayText(result.date);
  newRecordMade = addStoryResult(records, settings.difficulty, result);
  if (newRecordMade) saveRecords();
}
