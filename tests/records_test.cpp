// The player's records: the file's text read back, the ten best survival
// games kept in order, the fastest story per difficulty, damaged files set
// aside with one line and never a crash, the end of a game offering its
// result (written at once, never by a playback), and the world hash left
// alone by all of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "base/session.h"
#include "base/settings.h"
#include "flow/endscreens.h"
#include "flow/records.h"
#include "flow/world.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/scratch_folder.h"
#include "support/story_world.h"

namespace {

SurvivalRecord survival(int wave, uint32_t ms, int model = 1, int difficulty = 2) {
  SurvivalRecord r = {wave, ms, model, difficulty, "2027-01-02"};
  return r;
}

TEST(Records, TextReadsBackAsWritten) {
  Records kept;
  addSurvivalResult(kept, survival(12, 301000, 3, 4));
  addSurvivalResult(kept, survival(5, 99000));
  addStoryResult(kept, 2, {true, 1234567, 5, "2026-12-31"});
  Records back;
  ASSERT_TRUE(parseRecords(recordsText(kept), back));
  ASSERT_EQ(back.survivalCount, 2);
  EXPECT_EQ(back.survival[0].wave, 12);
  EXPECT_EQ(back.survival[0].timeMs, 301000u);
  EXPECT_EQ(back.survival[0].model, 3);
  EXPECT_EQ(back.survival[0].difficulty, 4);
  EXPECT_STREQ(back.survival[0].date, "2027-01-02");
  EXPECT_TRUE(back.story[1].kept);
  EXPECT_FALSE(back.story[0].kept);
  EXPECT_EQ(back.story[1].timeMs, 1234567u);
  EXPECT_STREQ(back.story[1].date, "2026-12-31");
  EXPECT_EQ(recordsText(back), recordsText(kept));
}

TEST(Records, TenBestSurvivalGamesInOrder) {
  Records kept;
  // Waves 1 to 12, out of order; wave 6 twice, the longer first.
  const int waves[] = {6, 3, 12, 1, 9, 6, 2, 11, 4, 8, 10, 5, 7};
  for (int i = 0; i < 13; i++) addSurvivalResult(kept, survival(waves[i], 1000 * (i + 1)));
  ASSERT_EQ(kept.survivalCount, SURVIVAL_RECORDS);
  const int expected[] = {12, 11, 10, 9, 8, 7, 6, 6, 5, 4};
  for (int i = 0; i < SURVIVAL_RECORDS; i++) EXPECT_EQ(kept.survival[i].wave, expected[i]) << i;
  EXPECT_GT(kept.survival[6].timeMs, kept.survival[7].timeMs);
  EXPECT_FALSE(addSurvivalResult(kept, survival(4, 1)));  // below the tenth
  EXPECT_TRUE(addSurvivalResult(kept, survival(4, 999999)));
  EXPECT_EQ(kept.survival[9].timeMs, 999999u);
}

TEST(Records, FastestStoryOnEachDifficulty) {
  Records kept;
  EXPECT_TRUE(addStoryResult(kept, 1, {true, 5000, 1, "2027-01-01"}));
  EXPECT_FALSE(addStoryResult(kept, 1, {true, 6000, 1, "2027-01-02"}));
  EXPECT_FALSE(addStoryResult(kept, 1, {true, 5000, 1, "2027-01-02"}));
  EXPECT_TRUE(addStoryResult(kept, 1, {true, 4000, 2, "2027-01-03"}));
  EXPECT_TRUE(addStoryResult(kept, 4, {true, 9000, 2, "2027-01-03"}));
  EXPECT_FALSE(addStoryResult(kept, 5, {true, 1, 1, "2027-01-03"}));
  EXPECT_EQ(kept.story[0].timeMs, 4000u);
  EXPECT_TRUE(kept.story[3].kept);
  EXPECT_FALSE(kept.story[1].kept);
}

TEST(Records, DamagedTextIsRefused) {
  const std::string header = "# Quellbane records, version 1\n";
  const char* bodies[] = {
      "Survival=5 1000 1 2\n",                // no date
      "Survival=5 1000 1 2 2027-01-02 x\n",   // more after it
      "Survival=5 1000 6 2 2027-01-02\n",     // no such ship
      "Survival=5 1000 1 0 2027-01-02\n",     // no such difficulty
      "Survival=0 1000 1 2 2027-01-02\n",
      "Survival=5 -3 1 2 2027-01-02\n",
      "Survival=5 1000 1 2 2027/01/02\n",
      "Survival=2 1000 1 2 2027-01-02\nSurvival=5 1000 1 2 2027-01-02\n",  // out of order
      "Story=1 1000 1 2027-01-02\nStory=1 900 1 2027-01-02\n",            // twice
      "Story=7 1000 1 2027-01-02\n",
      "Wave=5\n",
  };
  Records read;
  EXPECT_TRUE(parseRecords(header, read));
  EXPECT_FALSE(parseRecords("", read));
  EXPECT_FALSE(parseRecords("# something else\n", read));
  for (const char* body : bodies) EXPECT_FALSE(parseRecords(header + body, read)) << body;
  std::string eleven = header;
  for (int i = 0; i < 11; i++) eleven += "Survival=5 1000 1 2 2027-01-02\n";
  EXPECT_FALSE(parseRecords(eleven, read));
}

// A damaged file, or one too long to be the game's, is set aside beside the
// settings with one line on the terminal; the records start afresh.
TEST(Records, ADamagedFileIsSetAsideWithOneLine) {
  ScratchWorkingDirectory scratch("qb_records");
  ASSERT_TRUE(scratch.entered);
  const std::string cases[] = {
      "garbage\x01\x02",
      "# Quellbane records, version 1\nSurvival=5 1000 9 2 2027-01-02\n",
      "# Quellbane records, version 1\n" + std::string(20000, '#'),
  };
  for (const std::string& text : cases) {
    writeFileText("records.cfg", text);
    std::remove("records.cfg.damaged");
    records.survivalCount = 3;
    testing::internal::CaptureStderr();
    loadRecords();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("records.cfg.damaged"), std::string::npos) << said;
    EXPECT_EQ(records.survivalCount, 0);
    EXPECT_EQ(fileText("records.cfg"), "<missing>");
    EXPECT_EQ(fileText("records.cfg.damaged"), text);
  }
  // No file: no records and nothing said.
  testing::internal::CaptureStderr();
  loadRecords();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // A folder in the file's place is not read, and the game goes on.
  mkdir("records.cfg", 0700);
  testing::internal::CaptureStderr();
  loadRecords();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not a readable file"), std::string::npos);
  rmdir("records.cfg");
}

// The survival box offers its result: a record is saved at once and marked;
// a result below the tenth is not; a playback never writes; and the world
// hash does not depend on the records.
TEST(Records, TheEndOfASurvivalGameOffersItsResult) {
  ScratchWorkingDirectory scratch("qb_records_end");
  ASSERT_TRUE(scratch.entered);
  StoryWorld arena;
  records = Records();
  world.screenMode = SCREEN_PLAYING;
  world.wave = 6;
  showSurvivalResult(65000);
  EXPECT_TRUE(newRecordMade);
  uint64_t withRecord = worldHash();
  Records saved;
  ASSERT_TRUE(parseRecords(fileText("records.cfg"), saved));
  ASSERT_EQ(saved.survivalCount, 1);
  EXPECT_EQ(saved.survival[0].wave, 6);
  EXPECT_EQ(saved.survival[0].timeMs, 65000u);

  for (int i = 0; i < SURVIVAL_RECORDS; i++) addSurvivalResult(records, survival(20, 1000));
  clearMenu();
  world.screenMode = SCREEN_PLAYING;
  showSurvivalResult(65000);
  EXPECT_FALSE(newRecordMade);
  EXPECT_EQ(worldHash(), withRecord);

  std::remove("records.cfg");
  records = Records();
  session.playback = true;
  clearMenu();
  world.screenMode = SCREEN_PLAYING;
  showSurvivalResult(65000);
  session.playback = false;
  EXPECT_FALSE(newRecordMade);
  EXPECT_EQ(records.survivalCount, 0);
  EXPECT_EQ(fileText("records.cfg"), "<missing>");
  records = Records();
  newRecordMade = false;
}

}  // namespace
