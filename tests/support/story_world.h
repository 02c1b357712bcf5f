// A headless arena for the game-flow tests: cell textures, ship sprites,
// backdrop pictures, the real player ship, a music library that records what
// it is asked to play, the built-in font for menu texts, and every piece of
// game-flow state put back afterwards.
#pragma once

#include <allegro.h>

#include <cstring>
#include <vector>

#include "base/assets.h"
#include "base/menu_items.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/story.h"
#include "front/menu.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"

struct StoryWorld : CellWorld {
  explicit StoryWorld(int depth = 32, bool solid = true) : CellWorld(depth, solid) {
    savedMusic = musicLibrary;
    musicLibrary = recordingLibrary();
    plays().clear();
    for (int i = 0; i < MUSIC_TRACKS; i++) assetStore.musicStreams[i] = streamToken(i);
    world.currentTrack = 0;
    for (int i = 0; i < 3; i++) {
      savedBackdrops[i] = assetStore.backdropPictures[i];
      assetStore.backdropPictures[i] = create_bitmap(64, 48);
      clear_to_color(assetStore.backdropPictures[i], makecol(30 * i, 60, 90));
    }
    savedLevelMap = world.levelMap;
    world.levelMap = nullptr;
    assetStore.gameFont = font;
    session.menuColour = makecol(170, 120, 0);
    for (int i = 0; i < SHIP_MODELS; i++) savedUnlocks[i] = world.shipUnlocked[i];
    ship = makePlayerShip(1000, 800, false);
  }
  ~StoryWorld() {
    clearMenu();
    session.currentMenu = MENU_NONE;
    musicLibrary = savedMusic;
    for (MusicStream*& stream : assetStore.musicStreams) stream = nullptr;
    for (int i = 0; i < 3; i++) {
      destroy_bitmap(assetStore.backdropPictures[i]);
      assetStore.backdropPictures[i] = savedBackdrops[i];
    }
    world.levelMap.reset();
    world.levelMap = savedLevelMap;
    for (int i = 0; i < SHIP_MODELS; i++) world.shipUnlocked[i] = savedUnlocks[i];
    settings.difficulty = 2;
  }

  // The tracks the music library was asked to play, in order.
  static std::vector<int>& plays() {
    static std::vector<int> recorded;
    return recorded;
  }
  static MusicStream* streamToken(int track) {
    static char tokens[MUSIC_TRACKS];
    return reinterpret_cast<MusicStream*>(&tokens[track]);
  }
  static MusicLibrary recordingLibrary() {
    MusicLibrary library = musicLibrary;
    library.play = [](int channel, MusicStream* stream) {
      for (int i = 0; i < MUSIC_TRACKS; i++)
        if (stream == streamToken(i)) plays().push_back(i);
      return channel;
    };
    library.isPlaying = [](int) { return true; };
    library.setVolume = [](int) {};
    return library;
  }

  TestPictures pictures;
  SavedShipState savedShip;
  GameObject* ship = nullptr;
  MusicLibrary savedMusic;
  BITMAP* savedBackdrops[3] = {};
  SharedBitmap savedLevelMap;
  int savedUnlocks[SHIP_MODELS] = {};
};
