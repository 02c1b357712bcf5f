// The menu pass that draws the current screen and matches the pointer against
// its buttons, the actions the buttons run, and the menu keys.
#include "front/menu.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "base/assets.h"
#include "base/controls.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/player_files.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "flow/suspend.h"
#include "front/continue_game.h"
#include "front/controls_page.h"
#include "front/records_page.h"
#include "front/screens.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"
#include "view/primitives.h"

void quitGame() { session.running = false; }

void resumeGame() {
  world.lastClockMs = world.tickInput.clockMs;
  clearMenu();
  session.currentMenu = MENU_NONE;
  world.paused = false;
}

namespace {

bool pointerOver(const MenuItem* button, const Pointer& pointer) {
  return pointer.x >= button->x && pointer.x <= button->x + button->w &&
         pointer.y >= button->y && pointer.y <= button->y + button->h;
}

void drawLabel(BITMAP* bitmap, const MenuItem* label) {
  if (label->w > 0 && label->h > 0) {
    int left = label->x - label->w / 2, top = label->y - label->h / 2;
    rectfill(bitmap, left, top, left + label->w - 1, top + label->h - 1, makecol(24, 12, 0));
  }
  textout_ex(bitmap, assets.gameFont, label->text, label->x - text_length(assets.gameFont, label->text) / 2,
             label->y - text_height(assets.gameFont) / 2, label->colour, -1);
}

// Only the pass in which the left button went down counts as a click, so
// dragging a held button onto a menu button does nothing.
void updateClickState(const Pointer& pointer) {
  if (pointer.buttons & BUTTON_FIRE)
    session.clickState = session.clickState != CLICK_UP ? CLICK_HELD : CLICK_PRESSED;
  else
    session.clickState = CLICK_UP;
}

}  // namespace

MenuItem* drawMenu(BITMAP* bitmap, int colour, const Pointer& pointer) {
  updateClickState(pointer);
  MenuItem* hovered = nullptr;
  MenuItem* clicked = nullptr;
  for (MenuItem* item = session.menuItems; item; item = item->next) {
    switch (item->itemKind) {
      case ITEM_PANEL:
        drawPanel(bitmap, item->x, item->y, item->w, item->h, colour);
        break;
      case ITEM_BUTTON: {
        bool over = pointerOver(item, pointer);
        if (over && !item->disabled) hovered = item;
        drawButton(bitmap, item->x, item->y, item->w, item->h, colour, item->text, over,
                   item->disabled);
        if (over && session.clickState == CLICK_PRESSED) clicked = item;
        break;
      }
      case ITEM_SELECTOR:
        drawButton(bitmap, item->x - item->w / 2, item->y - item->h / 2, item->w, item->h + 9,
                   colour, item->text, false, false);
        break;
      case ITEM_LABEL:
        drawLabel(bitmap, item);
        break;

    }
  }
  if (hovered && hovered != session.hoveredItem) playDirect(assets.highlightSound);
  session.hoveredItem = hovered;
  if (session.footerLabel) updateFooterText(session.hoveredItem);
  // Carried out by the caller once the frame is drawn, because an action may
  // clear the list and build another screen.
  return clicked;
}

namespace {

int toggled(int value) { return value == 0 ? 1 : 0; }

// Compared before stepping, so that any value the settings file gave, the
// largest and smallest ints included, wraps without overflowing.
int steppedDifficulty(int value, bool up) {
  if (up) return value >= 4 ? 1 : value + 1;
  return value <= 1 ? 4 : value - 1;
}

int steppedVolume(int value, bool up) {
  if (up) return value < 250 ? value + 25 : value;
  if (value <= 0) return value;
  return value - 25 < 0 ? 0 : value - 25;
}

void stepShipModel(bool next) {
  if (!world.playerShip) return;
  int model = world.playerShip->shipModel;
  if (next)
    model = model + 1 > SHIP_MODELS ? 1 : model + 1;
  else
    model = model - 1 < 1 ? SHIP_MODELS : model - 1;
  selectShip(model);
  refreshShipSelection();
}

// New Game and Survival Mode in the menu over a running game would throw
// that game away: they ask first. Exit keeps it for the next start
// (suspended.qbsave), so it does not ask.
bool endsRunningGame(int action) {
  if (world.screenMode != SCREEN_PLAYING || session.currentMenu != MENU_MAIN) return false;
  if (world.playerShip && world.playerShip->lives < 0) return false;
  return action == ACTION_NEW_GAME || action == ACTION_SURVIVAL_MODE;
}

// Scale: Auto (0), 1 to 4, Fit (5), round and round.
int steppedScale(int value, bool up) {
  if (value < 0 || value > 5) value = 0;
  return up ? (value + 1) % 6 : (value + 5) % 6;
}

// The frame limits offered; a number from the file steps to its neighbours.
const int frameLimits[] = {0, 30, 60, 75, 120, 144};
constexpr int FRAME_LIMITS = (int)(sizeof frameLimits / sizeof *frameLimits);

int steppedFrameLimit(int value, bool up) {
  if (value < 0) value = 0;
  if (up) {
    for (int limit : frameLimits)
      if (limit > value) return limit;
    return 0;
  }
  for (int i = FRAME_LIMITS - 1; i >= 0; i--)
    if (frameLimits[i] < value) return frameLimits[i];
  return frameLimits[FRAME_LIMITS - 1];
}

int steppedColourDepth(int value, bool up) {
  if (up) return value == 16 ? 24 : value == 24 ? 32 : 16;
  return value == 32 ? 24 : value == 24 ? 16 : 32;
}

void answerNo() {
  clearMenu();
  openMainMenu();
}

void returnToMainMenu() {
  if (world.playerShip && world.playerShip->lives < 0) world.screenMode = SCREEN_NO_GAME;
  clearMenu();
  openMainMenu();
}

}  // namespace

void activateItem(MenuItem* item) {
  if (item->disabled) return;
  // Read before acting: several actions free the item with the list.
  int action = item->action;
  bool up = itemDirection(item) > 0;
  if (endsRunningGame(action)) {
    clearMenu();
    openConfirmation(action);
    playDirect(assets.selectSound);
    return;
  }
  switch (action) {
    case ACTION_START_GAME: forgetSuspendedGame(); startGame(); break;
    case ACTION_GAME_OPTIONS:
      controlCapture.action = -1;  // leaving the Controls page gives up a wait
      clearMenu();
      openOptions();
      break;
    case ACTION_EXIT: quitGame(); break;
    case ACTION_RESUME_GAME: resumeGame(); break;
    case ACTION_CONTINUE: continueSuspendedGame(); break;
    case ACTION_DIFFICULTY: settings.difficulty = steppedDifficulty(settings.difficulty, up); break;
    case ACTION_CONTROL_STYLE: settings.absoluteControl = toggled(settings.absoluteControl); break;
    case ACTION_MOUSE_WHEEL: settings.useMouseWheel = toggled(settings.useMouseWheel); break;
    case ACTION_SOUND_VOLUME: settings.sfxVolume = steppedVolume(settings.sfxVolume, up); break;
    case ACTION_MUSIC_VOLUME:
      settings.musicVolume = steppedVolume(settings.musicVolume, up);
      setMusicVolume(settings.musicVolume);  // the music follows at once
      break;
    case ACTION_WINDOW_MODE:
    case ACTION_SCREEN_MODE:
      settings.fullscreen = toggled(settings.fullscreen);
      session.displayChangeRequested = true;  // the program sets the new mode before the next frame
      break;
    case ACTION_SCALE:
      settings.windowScale = steppedScale(settings.windowScale, up);
      session.displayChangeRequested = true;
      break;
    case ACTION_FRAME_LIMIT: settings.frameLimit = steppedFrameLimit(settings.frameLimit, up); break;
    case ACTION_COLOUR_DEPTH: settings.colourDepth = steppedColourDepth(settings.colourDepth, up); break;
    case ACTION_DISPLAY_PAGE: clearMenu(); openDisplayPage(); break;
    case ACTION_CONTROLS_PAGE: clearMenu(); openControlsPage(); break;
    case ACTION_BIND: chooseControlCell(item); break;
    case ACTION_CONTROLS_DEFAULTS: restoreControlsFromPage(); break;
    case ACTION_RECORDS_PAGE: clearMenu(); openRecordsPage(); break;
    // The program's own: carried out by the program after the click.
    case ACTION_REPLAYS_PAGE: session.replaysPageRequested = true; break;
    case ACTION_SAVE_REPLAY: session.keepReplayRequested = true; break;
    case ACTION_PARTICLE_BLENDING: settings.particleBlending = toggled(settings.particleBlending); break;
    case ACTION_MEMBRANES: settings.showMembranes = toggled(settings.showMembranes); break;
    case ACTION_MAIN_MENU: returnToMainMenu(); break;
    case ACTION_LIGHT_FLASHES: settings.lightFlashes = toggled(settings.lightFlashes); break;
    case ACTION_CREDITS: clearMenu(); openCredits(); break;
    case ACTION_NEW_GAME: world.survivalMode = false; clearMenu(); openShipSelection(); break;
    case ACTION_SURVIVAL_MODE: world.survivalMode = true; clearMenu(); openShipSelection(); break;
    case ACTION_CONFIRM_NEW_GAME: world.survivalMode = false; clearMenu(); openShipSelection(); break;
    case ACTION_CONFIRM_SURVIVAL: world.survivalMode = true; clearMenu(); openShipSelection(); break;
    case ACTION_CONFIRM_NO: answerNo(); break;
    case ACTION_SHIP_MODEL: stepShipModel(up); break;
    case ACTION_RESTART_LEVEL: restartLevel(); break;
    default: return;
  }
  // A changed setting is saved at once, so a crash or a kill loses nothing.
  switch (action) {
    case ACTION_DIFFICULTY: case ACTION_CONTROL_STYLE: case ACTION_MOUSE_WHEEL:
    case ACTION_SOUND_VOLUME: case ACTION_MUSIC_VOLUME: case ACTION_WINDOW_MODE:
    case ACTION_PARTICLE_BLENDING: case ACTION_MEMBRANES: case ACTION_LIGHT_FLASHES:
    case ACTION_SCREEN_MODE: case ACTION_SCALE: case ACTION_FRAME_LIMIT: case ACTION_COLOUR_DEPTH:
      refreshSelectors();
      keepSettingsForPlayer();
      break;
    default: break;
  }
  playDirect(assets.selectSound);
}

void drawPanel(BITMAP* bitmap, int x, int y, int w, int h, int colour) {
  int red = getr(colour), green = getg(colour), blue = getb(colour);
  for (int i = 2; i <= h - 3; i++) {
    float shade = 1 - (float)i / h + 0.3f;
    int rowColour = makecol((int)(red * shade), (int)(green * shade), (int)(blue * shade));
    // Every second pixel, so what lies beneath shows through; the top-left
    // corner is cut off.
    int first = std::max(2, 8 - i);
    if (first % 2 != i % 2) first++;
    everySecondPixel(bitmap, x + first, x + w - 3, y + i, rowColour);
  }
  chamferedFrame(bitmap, x - 1, y - 1, w, h, makecol(230, 230, 230));
  chamferedFrame(bitmap, x, y, w, h, makecol(200, 200, 200));
  chamferedFrame(bitmap, x + 1, y + 1, w, h, makecol(128, 128, 128));
}

namespace {

int scaledColour(int colour, double factor) {
  auto scale = [factor](int component) {
    int value = (int)(component * factor);
    return value > 255 ? 255 : value;
  };
  return makecol(scale(getr(colour)), scale(getg(colour)), scale(getb(colour)));
}

}  // namespace

void drawButton(BITMAP* bitmap, int x, int y, int w, int h, int colour, const char* text,
                bool highlighted, bool disabled) {
  int right = x + w, bottom = y + h;
  int light = scaledColour(colour, 1.3);
  int dark = scaledColour(colour, 0.7);
  int lettering = scaledColour(colour, 1.7);
  int body = colour;
  if (disabled) {
    light = makecol(130, 130, 130);
    dark = makecol(50, 50, 50);
    lettering = makecol(170, 170, 170);
    body = makecol(100, 100, 100);
  } else if (highlighted) {
    rect(bitmap, x - 2, y - 2, right + 3, bottom + 3, makecol(210, 210, 0));
    rect(bitmap, x - 1, y - 1, right + 2, bottom + 2, makecol(255, 255, 0));
    lettering = makecol(255, 255, 255);
  }
  rectfill(bitmap, x, y, right, bottom, body);
  // Lit from the top right: top and right edges light, bottom and left dark.
  line(bitmap, x, y, right, y, light);
  line(bitmap, right, y, right, bottom, light);
  line(bitmap, x, y + 1, right, y + 1, light);
  line(bitmap, right + 1, y, right + 1, bottom, light);
  line(bitmap, x, bottom, right, bottom, dark);
  line(bitmap, x, y, x, bottom, dark);
  line(bitmap, x, bottom + 1, right, bottom + 1, dark);
  line(bitmap, x + 1, y, x + 1, bottom, dark);
  textout_ex(bitmap, assets.gameFont, text, x + w / 2 - text_length(assets.gameFont, text) / 2,
             y + h / 2 - text_height(assets.gameFont) / 2, lettering, -1);
}

// Each rule changes the state it looks for, so a held key does not repeat.
// Losing the focus in play pauses the game as Escape does.
void handleMenuKeys() {
  if (keyHeld(world.tickInput, INPUT_ESCAPE | INPUT_FOCUS_LOST) && world.screenMode == SCREEN_PLAYING && session.currentMenu == MENU_NONE) {
    clearMenu();
    openMainMenu();
    world.paused = true;
  } else if (keyHeld(world.tickInput, INPUT_ESCAPE) && session.currentMenu == MENU_CONFIRM) {
    answerNo();  // Escape is "No"
  } else if (keyHeld(world.tickInput, INPUT_ESCAPE) && world.screenMode == SCREEN_NO_GAME && session.currentMenu == MENU_SHIP_SELECTION) {
    clearMenu();
    openMainMenu();
    world.paused = true;
  } else if (keyHeld(world.tickInput, INPUT_ENTER | INPUT_ESCAPE) && world.screenMode == SCREEN_VICTORY) {
    clearMenu();  // the picture's "Save Replay", when it has one
    openMainMenu();
    if (assets.fireworksSound) stop_sample(assets.fireworksSound);
    world.screenMode = SCREEN_NO_GAME;
    world.paused = true;
  }
}
