// Settings and unlocks between the game and the player's files (see
// player_files.h).
#include "flow/player_files.h"

#include "base/session.h"
#include "base/settings.h"
#include "sim/world.h"

void startWithPlayersFiles() {
  settings = player.settings;
  for (int m = 0; m < SHIP_MODELS; m++) world.shipUnlocked[m] = player.shipUnlocked[m];
}

void keepSettingsForPlayer() {
  if (session.playback) return;
  player.settings = settings;
  saveSettings();
}

void keepUnlocksForPlayer() {
  if (session.playback) return;
  for (int m = 0; m < SHIP_MODELS; m++)
    if (world.shipUnlocked[m]) player.shipUnlocked[m] = 1;
  saveSettings();
}
