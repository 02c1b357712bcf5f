// The music rules of every tick: the current track restarts when it ends, the
// final fade-out and the victory picture set the volume, a black fade dips the
// music, and the banners speak the wave.
#include "flow/music.h"

#include <allegro.h>

#include <climits>

#include "base/settings.h"
#include "base/sound.h"
#include "sim/state.h"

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
  if (!musicLibrary.isPlaying(0) && screenMode != SCREEN_VICTORY && isTrack(currentTrack))
    musicLibrary.play(0, musicStreams[currentTrack]);
}

void musicUpkeep() {
  keepMusicPlaying();
  if (musicFadeTimer > 0 && screenMode == SCREEN_PLAYING)
    musicLibrary.setVolume(truncatedVolume(musicFadeTimer * 0.0033333334f * musicVolume));
  if (screenMode == SCREEN_VICTORY) musicLibrary.setVolume(musicVolume);
}

void musicFollowsFade() {
  if (fadeColour == makecol(0, 0, 0) && fadeState == FADE_RISING)
    musicLibrary.setVolume(truncatedVolume((255 - fadeAlpha) * 0.003921569f * musicVolume));
  else
    musicLibrary.setVolume(musicVolume);
}

void playBannerSounds() {
  if (bannerTimer == 165) playDirect(levelLockSound);
  if (bannerTimer == 120 && level != FINAL_LEVEL && !survivalMode && wave >= 1 && wave <= LAST_WAVE)
    playDirect(waveSounds[wave - 1]);
}
