// The pictures of the objects against the sizes the simulation gives them.
#include "sim/object_sizes.h"

#include <allegro.h>

#include <cstdio>

#include "base/assets.h"

namespace {

struct SizedPicture {
  const char* name;
  // Address of the pointer held in assets, not of the bitmap, so the loop dereferences it once to
  // get a picture that may be null.
  BITMAP* const* picture;
  ObjectSize size;
};

}  // namespace

const char* objectPictureProblem() {
  const SizedPicture pictures[] = {
      // name               picture                          size
      {"ship1.bmp",        &assets.shipSprites[0],         SHIP_SIZE},
      {"ship2.bmp",        &assets.shipSprites[1],         SHIP_SIZE},
      {"ship3.bmp",        &assets.shipSprites[2],         SHIP_SIZE},
      {"ship4.bmp",        &assets.shipSprites[3],         SHIP_SIZE},
      {"ship5.bmp",        &assets.shipSprites[4],         SHIP_SIZE},
      {"missile.bmp",      &assets.missileSprite,          MISSILE_SIZE},
      {"cellmissile.bmp",  &assets.cellMissileSprite,      MISSILE_SIZE},
      {"missile2.bmp",     &assets.swarmMissileSprite,     SWARM_MISSILE_SIZE},
  };
  // Static so the returned text outlives the call; the caller must not free it, and the next
  // mismatch found overwrites it.
  static char problem[160];
  for (const SizedPicture& p : pictures) {
    const BITMAP* picture = *p.picture;
    // The null test must come first, as w and h are read through the pointer. One differing side
    // is enough: a 16 x 9 missile.bmp fails against 16 x 8.
    if (picture && (picture->w != p.size.w || picture->h != p.size.h)) {
      std::snprintf(problem, sizeof problem, "Data/%s is %d x %d; the game's objects are %d x %d",
                    p.name, picture->w, picture->h, p.size.w, p.size.h);
      return problem;
    }
  }
  return nullptr;
}
