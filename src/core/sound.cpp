// World sounds heard near the listener, and the music tracks.
#include "core/sound.h"

int currentTrack = 0;
int musicFadeTimer = 0;
