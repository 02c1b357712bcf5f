// The session: what the program is doing around a game. The menu shown and
// its items, the picture frames are composed in, whether a recording plays
// back, and the cosmetic generator's state. The world (sim/world.h) holds the
// game; the session holds what a game does not own.
#pragma once

#include <cstdint>
#include <string>

struct BITMAP;
struct MenuItem;

struct Session {
  // The program runs until "Exit" clears this.
  bool running = true;
  // A recording plays back: it runs on the recording's settings, and the
  // player's files are never written.
  bool playback = false;

  // The main menu offers "Continue": a game was left running at the last exit
  // (in a playback: the recorded session's menu offered it).
  bool continueOffered = false;
  // The menus offer "Replays" (main menu) and "Save Replay" (the boxes that
  // end a game). Set for a session of the player's own; a playback takes the
  // recording's (false for every recording made before they existed, whose
  // menus are then built, and hashed, as they were recorded).
  bool replaysOffered = false;
  // Asked for by those buttons and carried out by the program once the
  // click is done (app/replays_page.h): they are the program's, not the
  // game's, so they are never recorded and never change the world.
  bool replaysPageRequested = false;
  bool keepReplayRequested = false;
  // What the last "Save Replay" came to, shown on the box until it closes.
  char replayNote[96] = "";

  // Set when a left game has just been continued: its snapshot, which the
  // session's recording starts again from.
  std::string continuedFrom;

  // The current screen's items, drawn in list order.
  MenuItem* menuItems = nullptr;
  // Screen shown: 0 none, 1 main menu, 2 options, 3 credits, 4 ship selection,
  // 5 new ship unlocked, 6 survival over, 7 story game over, 8 "Are you sure?",
  // 9 display, 10 controls, 11 records, 12 replays.
  int currentMenu = 0;
  // The enabled button under the pointer in the previous pass, or none.
  MenuItem* hoveredItem = nullptr;
  // 0 left button up, 1 it went down since the previous pass, 2 held.
  int clickState = 0;
  // Base colour of panels and buttons.
  int menuColour = 0;
  // Particular items of the screen shown; forgotten when the list is cleared.
  MenuItem* footerLabel = nullptr;
  MenuItem* shipNameLabel = nullptr;
  MenuItem* startButton = nullptr;

  // Set by the Display page when full screen or the scale changed: the
  // program sets its graphics mode again before the next frame, and clears it.
  bool displayChangeRequested = false;

  // Every frame is composed here, then copied to the window.
  BITMAP* backBuffer = nullptr;
  // Size of the picture (640 x 480); set when the graphics mode is set.
  int screenWidth = 640;
  int screenHeight = 480;

  // How far the frame being drawn is shaken off the camera, and the last
  // frame's shake, kept for a look afterwards.
  int shakeX = 0, shakeY = 0;
  int lastShakeX = 0, lastShakeY = 0;

  // The cosmetic generator (view/cosmetic_random.h): flicker and sparkle that
  // no rule of the game reads.
  uint32_t cosmeticState = 2463534242u;
};

extern Session session;
