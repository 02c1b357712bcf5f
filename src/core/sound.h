// World sounds heard near the listener, and the music tracks.
#pragma once

// Index of the music stream the main loop keeps playing.
extern int currentTrack;
// Ticks left of the music fade-out after the final cell's death.
extern int musicFadeTimer;
