// Level and wave banners, digit lettering, ship previews and stat bars.
#include "render/banners.h"

int bannerTimer = 0;
