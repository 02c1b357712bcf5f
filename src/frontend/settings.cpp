// The user's ten settings, and the files that keep them and the unlocked ships.
#include "frontend/settings.h"

int absoluteControl = 0;
int useMouseWheel = 1;
int particleBlending = 1;
int sfxVolume = 128;
int musicVolume = 128;
int fullscreen = 1;
int colourDepth = 16;
int showMembranes = 1;
int difficulty = 2;
int lightFlashes = 1;
