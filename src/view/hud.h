// The two bars of the in-game display: the selected weapon with its gauge, the
// weapons owned and the enemies left along the top; the ship's health and the
// lives (story) or the survival times along the bottom.
#pragma once

// Draws both bars into the back buffer for the current state; changes nothing.
void drawHud();
