// Level and wave banners, digit lettering, ship previews and stat bars.
#pragma once

// Ticks left of the current banner; 200 when a wave starts.
extern int bannerTimer;
