// The music rules of every tick: the current track restarts when it ends, the
// final fade-out and the victory picture set the volume, a black fade dips the
// music, and the banners speak the wave.
#include "flow/music.h"

#include <allegro.h>

#include <climits>

#include "base/assets.h"
#include "base/settings.h"
#include "base/sound.h"
#include "sim/state.h"
#include "sim/world.h"

void switchTrack(int track) {
  if (!isTrack(track)) return;
  world.currentTrack = track;
  startTrack(track);
}

namespace {

// A volume formula's result, truncated toward zero. The settings file lets the
// music volume be any int, and a float beyond the int range has no int value
// (converting it would give nonsense, on this machine the lowest int, which
// silences the music), so such results stay at the end of the range.
int truncatedVolume(float value) {
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return (int)value;
}

}  // namespace

void keepMusicPlaying() {
  if (!musicLibrary.isPlaying(0) && world.screenMode != SCREEN_VICTORY && isTrack(world.currentTrack))
    musicLibrary.play(0, assets.musicStreams[world.currentTrack]);
}

void musicUpkeep() {
  keepMusicPlaying();
  if (world.musicFadeTimer > 0 && world.screenMode == SCREEN_PLAYING)
    musicLibrary.setVolume(truncatedVolume(world.musicFadeTimer * 0.0033333334f * settings.musicVolume));
  if (world.screenMode == SCREEN_VICTORY) musicLibrary.setVolume(settings.musicVolume);
}

void musicFollowsFade() {
  if (world.fadeColour == makecol(0, 0, 0) && world.fadeState == FADE_RISING)
    musicLibrary.setVolume(truncatedVolume((255 - world.fadeAlpha) * 0.003921569f * settings.musicVolume));
  else
    musicLibrary.setVolume(settings.musicVolume);
}

void playBannerSounds() {
  if (world.bannerTimer == 165) playDirect(assets.levelLockSound);
  if (world.bannerTimer == 120 && world.level != FINAL_LEVEL && !world.survivalMode && world.wave >= 1 && world.wave <= LAST_WAVE)
    playDirect(assets.waveSounds[world.wave - 1]);
}
