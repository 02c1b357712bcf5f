// The logic tick: the world's step while it is not frozen, the end of a
// survival game, the menu keys, the wave's end, the banners' sounds, the
// camera, the fade and the story's end, always in this order.
#include "app/tick.h"

#include <allegro.h>

#include "base/assets.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "flow/endscreens.h"
#include "flow/fade.h"
#include "flow/music.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/particles.h"
#include "sim/state.h"
#include "sim/update.h"
#include "sim/weapons.h"
#include "sim/world.h"

std::atomic<int> tickCounter{0};

void timerTick() {
  tickCounter++;
  tickCounter.notify_one();
}

namespace {

void countDown(int& timer) {
  if (timer > 0) timer--;
}

// The part of the tick that only runs while the world is not frozen.
void worldStep() {
  if (world.screenMode == SCREEN_VICTORY && world.gameTicks % 15 == 0) fireworkBurst();
  updateObjects();
  world.shakeAmount = world.shakeAmount > 1 ? world.shakeAmount - 1 : 0;
  countDown(world.laserSoundTimer);
  countDown(world.weaponFlashTimer);
  countDown(world.musicFadeTimer);
  countDown(world.bannerTimer);
  world.gameTicks++;
  musicUpkeep();
  if (world.survivalMode) survivalClockStep();
  world.lastClockMs = world.tickInput.clockMs;
  if (world.screenMode == SCREEN_NO_GAME) world.shakeAmount = 0;
}

// A cleared wave fades out; the change of wave happens under full cover.
void checkWaveEnd() {
  if (world.cellCount >= 1 || world.screenMode != SCREEN_PLAYING || world.fadeState != FADE_NONE || world.paused) return;
  if (world.survivalMode)
    startFade(6, makecol(255, 64, 64));
  else if (world.level != FINAL_LEVEL)
    startFade(2, world.wave < LAST_WAVE ? makecol(255, 255, 255) : makecol(0, 0, 0));
}

}  // namespace

void logicTick(const InputRecord& input) {
  tickCounter--;
  world.tickInput = input;
  bool worldRan = !world.paused;
  if (world.paused) {
    world.shakeAmount = 0;
    keepMusicPlaying();  // the pause menu and the end boxes keep their music
  } else {
    worldStep();
  }
  world.uiTicks++;
  // From wave 2 on, a lost ship ends a survival game.
  if (survivalShipLost()) openSurvivalOver();
  handleMenuKeys();
  checkWaveEnd();
  if (worldRan) playBannerSounds();
  updateCamera();
  if (world.fadeState != FADE_NONE) {
    stepFade();
    musicFollowsFade();
  }
  // The final level has no wave-end fade: once the final cell is dead the
  // story moves on as soon as its music has faded.
  if (world.level == FINAL_LEVEL && world.cellCount < 1 && !world.survivalMode) advanceStory();
  if (!settings.particleBlending) makeParticlesSolid();
  // The next level's organ map is read while this one is played, so the
  // tick that begins it does not wait for the file.
  if (!world.survivalMode) readPictureAhead(nextStoryMap());
}
