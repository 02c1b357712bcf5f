// The user's ten settings, and the files that keep them and the unlocked ships.
#pragma once

// Values as read from settings.cfg; out-of-range values are kept as they are.
extern int absoluteControl;   // 0 relative, 1 absolute ship control
extern int useMouseWheel;     // 1: the wheel selects weapons
extern int particleBlending;  // not 0: particles blended; 0: solid
extern int sfxVolume;         // 0..255
extern int musicVolume;       // 0..255
extern int fullscreen;        // not 0: full screen (read at start-up only)
extern int colourDepth;       // 16, 24 or 32 (read at start-up only)
extern int showMembranes;     // not 0: translucent cell outlines
extern int difficulty;        // 1 easy .. 4 impossible
extern int lightFlashes;      // 1: rings of light are shown
