// Survival mode: endless numbered waves, each arriving cell by cell in a
// geometric pattern and each with a time limit that shrinks from wave to wave.
#pragma once

#include <cstdint>

// The millisecond clock at the end of the last unpaused tick; the survival
// clock advances by what has passed since.
extern uint32_t lastClockMs;

// Milliseconds survived in the current game and spent in the current wave.
extern int survivalTimeMs;
extern int waveTimeMs;
// Length of the current wave in ticks, compared with whole seconds x 60.
extern int waveTimeLimit;

// The spawn run of the current wave: its cells arrive one by one while
// spawnClock runs down from spawnDuration.
extern int spawnCentreX, spawnCentreY;
extern uint8_t spawnPattern;   // 1 x sweep, 2 y sweep, 3 circle, 4 spiral, 5 ray, 6 burst
extern uint8_t spawnCellType;  // one type for the whole run, never 7
extern int spawnCount;         // cells in the run, at least 1
extern int spawnDuration;      // ticks, 60 to 359
extern int spawnClock;         // ticks left of the run
// Pattern parameters; each pattern sets the ones it uses and keeps the others.
extern int patternAmplitude, patternSweep, patternLength;

// Set when wave 2 begins with the ship still out of play from wave 1, until
// the ship is back in play.
extern bool shipReturningFromWave1;

// Starts the next wave: top-ups, the new spawn run, the time limit and the
// ship unlocks of waves 7, 14, 21 and 28.
void advanceSurvival();
// Once per unpaused tick in survival mode: the clocks, the spawn run, and the
// red fade once the wave's time is up.
void survivalClockStep();
// One tick of the spawn run.
void spawnStep();
// From wave 2 on, whether the ship has been lost, which ends the game: out of
// play in a game being played, unless it is still arriving from wave 1.
// Asked once a tick by the main loop; seeing the ship back in play is what
// lowers shipReturningFromWave1.
bool survivalShipLost();
// True once the wave's whole seconds reach its limit.
bool waveTimeUp();
