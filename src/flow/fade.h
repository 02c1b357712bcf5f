// The screen fade's per-tick step, with the change of game it hides once the
// screen is fully covered: the next wave, the survival wave whose time is up,
// the ship's respawn placement or the game-over box.
#pragma once

void stepFade();
