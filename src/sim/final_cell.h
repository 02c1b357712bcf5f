// The giant cell of the last story level: a phase machine driven by its
// health and a phase timer. It lies dormant, shoots fans of bolts, throws
// spirals of its own offspring, charges and retreats, drops bombs, and dies
// in a long series of explosions.
#pragma once

struct GameObject;

// Phases of the final cell (its `behaviour`).
enum FinalCellPhase {
  PHASE_SENTRY = 0,
  PHASE_BOMBER = 1,
  PHASE_SPAWNER = 2,
  PHASE_CHARGER = 3,
  PHASE_DORMANT = 4,
  PHASE_DEATH_THROES = 5,
};

// The final cell's own tick, run by updateCell in place of an ordinary cell's.
void updateFinalCell(GameObject* cell);
