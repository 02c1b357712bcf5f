// Survival mode: endless numbered waves, each arriving cell by cell in a
// geometric pattern and each with a time limit that shrinks from wave to wave.
#pragma once

#include <cstdint>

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
