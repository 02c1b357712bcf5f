// The Records page and the "New record!" line (see records_page.h).
#include "front/records_page.h"

#include <allegro.h>

#include <cstdio>

#include "base/menu_items.h"
#include "base/assets.h"
#include "base/session.h"
#include "flow/endscreens.h"
#include "flow/records.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

// Turns the stored records into lines of text and lays them out as menu labels, and paints a small
// boxed note over the end-of-game screens. The page is built once when opened: its lines are
// formatted into the static arrays below, and drawMenu then draws the labels every frame. The note
// is no menu item, so drawFrame has it painted afresh each frame, after the menu pass. Story
// records are indexed by difficulty from 0, while a survival record stores its difficulty from 1.
const char* const difficultyNames[DIFFICULTIES] = {"Easy", "Normal", "Hard", "Impossible"};

// The labels do not own their texts: the page's lines live here.
char survivalLines[SURVIVAL_RECORDS][96];
char storyLines[DIFFICULTIES][96];

// Models count from 1, so model 1 reads shipNames[0]; a number outside the table gives "?".
const char* modelName(int model) {
  return model >= 1 && model <= SHIP_MODELS ? shipNames[model - 1] : "?";
}

// Whole seconds, rounded down: 125900 ms gives 125 s, "2:05". The buffer must hold 24 characters.
void timeText(char* text, uint32_t ms) {
  int seconds = (int)(ms / 1000);
  std::snprintf(text, 24, "%d:%02d", seconds / 60, seconds % 60);
}

}  // namespace

// Only adds items, so the caller clears the old menu first, as activateItem does.
void openRecordsPage() {
  addPanel(20, 85, 600, 385);
  int yellow = makecol(255, 255, 0), white = makecol(255, 255, 255), cyan = makecol(0, 255, 255);
  addLabel(320, 100, "Records", yellow);
  addLabel(320, 122, "Survival: the ten best games", cyan);
  if (records.survivalCount == 0) addLabel(320, 145, "No survival game yet", white);
  for (int i = 0; i < records.survivalCount; i++) {
    const SurvivalRecord& r = records.survival[i];
    char time[24];
    timeText(time, r.timeMs);
    std::snprintf(survivalLines[i], sizeof survivalLines[i], "%2d. Wave %d  %s  %s  %s  %s  %s",
                  i + 1, r.wave, time, rankTitle(r.wave), modelName(r.model),
                  difficultyNames[r.difficulty - 1], r.date);
    // Ten rows of 17 px end at y 295, clear of the story heading at 325.
    addLabel(320, 142 + i * 17, survivalLines[i], white);
  }
  addLabel(320, 325, "Story: the fastest win on each difficulty", cyan);
  for (int d = 0; d < DIFFICULTIES; d++) {
    const StoryRecord& r = records.story[d];
    if (r.kept) {
      char time[24];
      timeText(time, r.timeMs);
      std::snprintf(storyLines[d], sizeof storyLines[d], "%s: %s  %s  %s", difficultyNames[d], time,
                    modelName(r.model), r.date);
    } else {
      std::snprintf(storyLines[d], sizeof storyLines[d], "%s: not won yet", difficultyNames[d]);
    }
    addLabel(320, 345 + d * 17, storyLines[d], white);
  }
  addButton(210, 430, 220, 25, "Back to Credits", ACTION_CREDITS);
  session.currentMenu = MENU_RECORDS;
}

void drawNewRecordNote() {
  if (!newRecordMade) return;
  // The centre of the box, not its top.
  int y;
  if (session.currentMenu == MENU_SURVIVAL_OVER)
    y = 362;  // between the rank title and the box's button
  else if (world.screenMode == SCREEN_VICTORY && session.currentMenu == MENU_NONE)
    y = 440;
  else
    return;
  const char* text = "New record!";
  int w = text_length(assets.gameFont, text) + 16, h = text_height(assets.gameFont) + 8;
  rectfill(session.backBuffer, 320 - w / 2, y - h / 2, 320 + w / 2, y + h / 2, makecol(24, 12, 0));
  textout_centre_ex(session.backBuffer, assets.gameFont, text, 320, y - text_height(assets.gameFont) / 2,
                    makecol(255, 255, 0), -1);
}
