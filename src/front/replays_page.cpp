// The Replays page and the "Save Replay" line (see replays_page.h).
#include "front/replays_page.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/assets.h"
#include "base/menu_items.h"
#include "base/replay_file.h"
#include "base/session.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

// A row is a button as wide as the table with the columns' texts over it,
// so the whole row takes the click and lights up under the pointer.
struct Column {
  int x;  // the centre of its texts
  const char* heading;
};
const Column columns[] = {
    // centre  heading
    {88, "Game"},
    {200, "Mode"},
    {305, "Reached"},
    {400, "Length"},
    {518, "Date"},
};
// The row buttons span x 36 to 604, inside the panel's 20 to 620.
constexpr int TABLE_LEFT = 36, TABLE_WIDTH = 568;
// Eight rows fit above the note: the last starts at 152 + 7 * 30 = 362 and ends at 386, and NOTE_Y
// is 395.
constexpr int HEADING_Y = 140, FIRST_ROW_Y = 152, ROW_STEP = 30, ROW_HEIGHT = 24;
constexpr int PAGE_LINE_Y = 407, NOTE_Y = 395, BACK_Y = 430;

int white() { return makecol(255, 255, 255); }
int yellow() { return makecol(255, 255, 0); }

// The row is the place on the page, not in the list, and the button's action carries only that.
// Whoever handles the click must add the page's first index: row 3 on page 1 is list[11].
void addRow(const ReplayListEntry& entry, int row) {
  int top = FIRST_ROW_Y + row * ROW_STEP, middle = top + ROW_HEIGHT / 2 + 1;
  MenuItem* button = addButton(TABLE_LEFT, top, TABLE_WIDTH, ROW_HEIGHT, "", ACTION_PLAY_REPLAY + row);
  // A damaged recording stays listed but greyed out. drawMenu can still return a disabled button
  // as clicked; activateItem refuses it by this flag.
  button->disabled = entry.damaged ? 1 : 0;
  int text = entry.damaged ? makecol(255, 200, 160) : white();
  // The last game keeps its yellow even when it is damaged.
  addLabel(columns[0].x, middle, entry.last ? "Last game" : "Kept", entry.last ? yellow() : text);
  if (entry.damaged) {
    // The reader's guess in brackets ("(truncated?)") is left to the terminal.
    std::string problem = "Damaged: " + entry.problem.substr(0, entry.problem.find(" ("));
    // 41 characters and three dots make 44 again, the longest text let through uncut.
    if (problem.size() > 44) problem = problem.substr(0, 41) + "...";
    // Centred at 310, across the Mode, Reached and Length columns, which a damaged row leaves
    // unfilled.
    addLabel((columns[1].x + columns[3].x) / 2 + 10, middle, problem.c_str(), text);
  } else {
    addLabel(columns[1].x, middle, replayModeText(entry).c_str(), text);
    addLabel(columns[2].x, middle, replayReachedText(entry).c_str(), text);
    addLabel(columns[3].x, middle, replayLengthText(entry.ticks).c_str(), text);
  }
  addLabel(columns[4].x, middle, replayDateText(entry.date).c_str(), text);
}

}  // namespace

// Rounds up: 8 recordings fill one page and 9 need two. None gives 0, which is raised to 1.
int replayPageCount(size_t count) {
  return std::max(1, (int)((count + REPLAY_ROWS_PER_PAGE - 1) / REPLAY_ROWS_PER_PAGE));
}

std::string replayModeText(const ReplayListEntry& entry) {
  switch (entry.mode) {
    case REPLAY_GAME_NONE: return "Menus only";
    case REPLAY_GAME_STORY: return "Story";
    case REPLAY_GAME_SURVIVAL: return "Survival";
    default: return "?";
  }
}

// The order matters: a won story game shows "Won" rather than its level. A story or survival game
// with no level or wave above 0 falls through to "?".
std::string replayReachedText(const ReplayListEntry& entry) {
  if (entry.mode == REPLAY_GAME_STORY && entry.won) return "Won";
  if (entry.mode == REPLAY_GAME_STORY && entry.level > 0) return "Level " + std::to_string(entry.level);
  if (entry.mode == REPLAY_GAME_SURVIVAL && entry.wave > 0) return "Wave " + std::to_string(entry.wave);
  if (entry.mode == REPLAY_GAME_NONE) return "-";
  return "?";
}

// Counts 60 ticks to the second: 4500 ticks are 75 s, "1:15". There is no hours part, so an hour
// reads "60:00".
std::string replayLengthText(uint32_t ticks) {
  uint32_t seconds = ticks / 60;
  char text[24];
  std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
  return text;
}

// Shown in the local time zone; a date of 0 or less, or one that cannot be converted, gives "?".
std::string replayDateText(int64_t date) {
  if (date <= 0) return "?";
  std::time_t when = (std::time_t)date;
  std::tm local = {};
  if (!localtime_r(&when, &local)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Only adds items, so the old menu has to be cleared before the call.
void openReplaysPage(const std::vector<ReplayListEntry>& list, int page, const std::string& note) {
  int pages = replayPageCount(list.size());
  // Pages count from 0, and one past the end becomes the last: page 2 of 16 recordings turns into
  // page 1. The clamp needs at least one page, which replayPageCount guarantees.
  page = std::clamp(page, 0, pages - 1);
  addPanel(20, 85, 600, 385);
  addLabel(320, 102, "Replays", yellow());
  addLabel(320, 110, "_______", makecol(200, 200, 0));
  int cyan = makecol(0, 255, 255);
  if (list.empty()) {
    addLabel(320, 200, "No recordings yet.", white());
    addLabel(320, 230, "Every session is kept as the last game when the program ends,", white());
    addLabel(320, 248, "and \"Save Replay\" at the end of a game keeps it for good.", white());
  } else {
    for (const Column& column : columns) addLabel(column.x, HEADING_Y, column.heading, cyan);
    size_t first = (size_t)page * REPLAY_ROWS_PER_PAGE;
    // The second test ends a last page that is only partly filled.
    for (int row = 0; row < REPLAY_ROWS_PER_PAGE && first + row < list.size(); row++)
      addRow(list[first + row], row);
  }
  // A note takes the place of the hint, and shows even when the list is empty.
  if (!note.empty())
    addLabel(320, NOTE_Y, note.c_str(), yellow());
  else if (!list.empty())
    addLabel(320, NOTE_Y, "Choose one to watch it: Space pauses, Left and Right jump, Escape ends", white());
  if (pages > 1) {
    char line[48];
    std::snprintf(line, sizeof line, "Page %d of %d", page + 1, pages);
    addLabel(320, PAGE_LINE_Y + 12, line, white());
    // Both buttons carry the same action, so its handler has to tell them apart by the item. Their
    // top, 407 + 23 = 430, is level with "Back".
    MenuItem* previous = addButton(60, PAGE_LINE_Y + 23, 110, 25, "Previous", ACTION_REPLAYS_TURN);
    MenuItem* next = addButton(470, PAGE_LINE_Y + 23, 110, 25, "Next", ACTION_REPLAYS_TURN);
    // Greyed out at either end rather than left out, so the buttons keep their places.
    previous->disabled = page == 0 ? 1 : 0;
    next->disabled = page == pages - 1 ? 1 : 0;
  }
  addButton(210, BACK_Y, 220, 25, "Back", ACTION_REPLAYS_BACK);
  session.currentMenu = MENU_REPLAYS;
}

// Painted anew each frame for as long as the note has text, but only over the three endings below.
void drawReplayNote() {
  if (!session.replayNote[0]) return;
  // The centre of the box. On the victory picture 420 lies 20 px above the "New record!" line, as
  // both may show at once.
  int y;
  if (session.currentMenu == MENU_SURVIVAL_OVER)
    y = 428;  // under the box's buttons
  else if (session.currentMenu == MENU_STORY_OVER)
    y = 385;
  else if (world.screenMode == SCREEN_VICTORY && session.currentMenu == MENU_NONE)
    y = 420;
  else
    return;
  const char* text = session.replayNote;
  // Leaves 8 px free on either side of the text and 4 px above and below.
  int w = text_length(assets.gameFont, text) + 16, h = text_height(assets.gameFont) + 8;
  rectfill(session.backBuffer, 320 - w / 2, y - h / 2, 320 + w / 2, y + h / 2, makecol(24, 12, 0));
  textout_centre_ex(session.backBuffer, assets.gameFont, text, 320, y - text_height(assets.gameFont) / 2,
                    makecol(255, 255, 0), -1);
}
