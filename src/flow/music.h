// The music rules run by the logic tick.
#pragma once

// Makes `track` the current track and starts it at once.
void switchTrack(int track);

// Restarts the current track when it has ended, except on the victory
// picture; every tick, paused or not, so no screen falls silent.
void keepMusicPlaying();
// Every unpaused tick: keepMusicPlaying, then restarts the current track when it has ended, and sets
// the volume of the final fade-out and of the victory picture.
void musicUpkeep();
// Every tick on which a screen fade runs, after its step: a rising black fade
// dips the music towards silence; any other fade leaves it at full volume.
void musicFollowsFade();
// In ticks in which the world ran: the banner's lock sound and spoken wave.
void playBannerSounds();
