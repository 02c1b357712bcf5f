// A headless arena for tests (see test_world.h).
#include "support/test_world.h"

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "app/tick.h"
#include "base/assets.h"
#include "base/clock.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "view/banners.h"
#include "view/frame.h"
#include "view/hud.h"

// Builds and tears down the world a test runs in: Allegro without a display, terrain bitmaps that
// are all wall or all open, and small drawn pictures in place of loaded ones. The constructor
// fills the global world, session and assetStore, and the destructor frees what it put there and
// clears the pointers, so only one TestWorld can live at a time. Tests then shape the terrain, add
// a ship or hook into the carving. Allegro itself is installed once per process and stays.
static void installHeadlessAllegro() {
  static bool installed = false;
  if (installed) return;
  install_allegro(SYSTEM_NONE, &errno, atexit);
  installed = true;
}

void installHeadlessSound() {
  static bool installed = false;
  if (installed) return;
  // install_sound needs the library to be installed first.
  installHeadlessAllegro();
  install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
  installed = true;
}

// The world's own reset, then what a test world starts from besides: no
// ship or final cell yet, the clock's reference at now, the picture's size.
static void resetShell() {
  // The assignments below must follow this call, or the reset could undo them.
  resetWorld();
  tickCounter = 0;
  session.currentMenu = MENU_NONE;
  world.finalCell = nullptr;
  world.playerShip = nullptr;
  world.lastClockMs = clockMs();
  session.screenWidth = 640;
  session.screenHeight = 480;
}

TestWorld::TestWorld(int depth, bool solid) : depth(depth) {
  installHeadlessAllegro();
  // create_bitmap and makecol both use the current colour depth, so it is set before any picture
  // is made.
  set_color_depth(depth);
  freeAllObjects(world);
  resetShell();
  world.terrainMask = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  world.terrainImage = create_bitmap(WORLD_WIDTH, WORLD_HEIGHT);
  // Wall is any colour but the mask colour in the terrain mask; open ground is the mask colour in
  // both bitmaps.
  clear_to_color(world.terrainMask, solid ? makecol(90, 40, 40) : maskColour());
  clear_to_color(world.terrainImage, solid ? 0 : maskColour());
  session.backBuffer = create_bitmap(640, 480);
  clear_bitmap(session.backBuffer);
  world.backdrop = create_bitmap(1280, 960);
  clear_to_color(world.backdrop, makecol(0, 0, 60));
  assetStore.titlePicture = create_bitmap(100, 40);
  clear_to_color(assetStore.titlePicture, makecol(200, 200, 0));
  assetStore.victoryPicture = create_bitmap(640, 480);
  clear_to_color(assetStore.victoryPicture, maskColour());
  makeHudPictures();
  // Seeded last, so that each test starts at the same point of the random sequence whatever the
  // set-up did.
  seedRandom(1);
}

// The slots the display's pictures live in, in a fixed order.
static BITMAP** hudPictureSlot(int i) {
  // Indexes 0 to 4 are the weapon icons, 5 the battery, 6 the bomb and 7 the missile; the size
  // table in makeHudPictures follows the same order.
  if (i < 5) return &assetStore.weaponIcons[i];
  if (i == 5) return &assetStore.batteryPicture;
  if (i == 6) return &assetStore.bombIcon;
  return &assetStore.missileSprite;
}

void TestWorld::makeHudPictures() {
  if (!assetStore.gameFont) assetStore.gameFont = font;
  static const int sizes[8][2] = {{32, 28}, {32, 28}, {32, 28}, {32, 28}, {32, 28},
                                  {96, 18}, {20, 16}, {16, 8}};
  for (int i = 0; i < 8; i++) {
    BITMAP* picture = create_bitmap(sizes[i][0], sizes[i][1]);
    clear_to_color(picture, maskColour());
    // An outline one pixel in from the edge, so the 16 by 8 picture gets a frame from (1, 1) to
    // (14, 6) and the rest stays transparent.
    rect(picture, 1, 1, picture->w - 2, picture->h - 2, makecol(140, 140, 160));
    // The former picture is noted before the slot is overwritten, for releaseHudPictures to put
    // back.
    savedHudPictures[i] = *hudPictureSlot(i);
    *hudPictureSlot(i) = hudPictures[i] = picture;
  }
}

void TestWorld::releaseHudPictures() {
  for (int i = 0; i < 8; i++) {
    *hudPictureSlot(i) = savedHudPictures[i];
    // Destroyed only once its slot points elsewhere, so no slot is left with a freed bitmap.
    destroy_bitmap(hudPictures[i]);
  }
}

// carveHole fills its discs with circlefill, which goes through the bitmap's
// vtable; a copy of that vtable with its circlefill wrapped lets a test see
// every carve as it happens.
static GFX_VTABLE* originalMaskVtable = nullptr;
static GFX_VTABLE spyVtable;
static std::function<void(int, int, int)> carveHook;

static void spyCirclefill(BITMAP* bmp, int x, int y, int radius, int colour) {
  // The real fill comes first, so the hook sees the terrain with the hole already in it.
  originalMaskVtable->circlefill(bmp, x, y, radius, colour);
  if (carveHook) carveHook(x, y, radius);
}

void TestWorld::onCarve(std::function<void(int x, int y, int radius)> hook) {
  carveHook = std::move(hook);
  // A later call only swaps the hook. Taking the vtable again would save the spy as the original,
  // and spyCirclefill would then call itself without end.
  if (originalMaskVtable) return;
  originalMaskVtable = world.terrainMask->vtable;
  // Allegro bitmaps of one depth share a vtable, so the wrapped entry goes into a copy that only
  // the terrain mask uses.
  spyVtable = *originalMaskVtable;
  spyVtable.circlefill = spyCirclefill;
  world.terrainMask->vtable = &spyVtable;
}

GameObject* TestWorld::addShip(float x, float y) {
  // One sprite serves every ship added to this world and is freed by the destructor.
  if (!shipSprite) shipSprite = create_bitmap(32, 32);
  clear_to_color(shipSprite, makecol(200, 200, 200));
  GameObject* ship = newObject(KIND_SHIP);
  ship->sprite = shipSprite;
  ship->halfW = ship->halfH = 16;
  ship->shipModel = 1;
  ship->x = ship->originX = x;
  ship->y = ship->originY = y;
  addObject(world, ship);
  // The ship added last is the player's; earlier ones stay in the object list.
  world.playerShip = ship;
  return ship;
}

TestWorld::~TestWorld() {
  // Done while the mask still exists; clearing the saved pointer lets the next world's onCarve
  // install the spy on its own mask.
  if (originalMaskVtable) world.terrainMask->vtable = originalMaskVtable;
  originalMaskVtable = nullptr;
  carveHook = nullptr;
  if (shipSprite) destroy_bitmap(shipSprite);
  releaseHudPictures();
  freeAllObjects(world);
  world.playerShip = nullptr;
  world.terrainMask.reset();
  world.terrainImage.reset();
  destroy_bitmap(session.backBuffer);
  world.backdrop.reset();
  destroy_bitmap(assetStore.titlePicture);
  destroy_bitmap(assetStore.victoryPicture);
  world.terrainMask = world.terrainImage = session.backBuffer = world.backdrop = assetStore.titlePicture = assetStore.victoryPicture = nullptr;
}

void TestWorld::fillWall(int x1, int y1, int x2, int y2) {
  // Both corners are included, so 10, 10 to 19, 19 fills 10 by 10 pixels. Mask and image are
  // changed together to keep what is solid and what is drawn in step.
  rectfill(world.terrainMask, x1, y1, x2, y2, makecol(90, 40, 40));
  rectfill(world.terrainImage, x1, y1, x2, y2, 0);
}

void TestWorld::fillOpen(int x1, int y1, int x2, int y2) {
  rectfill(world.terrainMask, x1, y1, x2, y2, maskColour());
  rectfill(world.terrainImage, x1, y1, x2, y2, maskColour());
}

// getr and its fellows unpack by the current colour depth, so the colour must come from a bitmap
// of that depth.
Rgb rgbOf(int colour) { return {getr(colour), getg(colour), getb(colour)}; }

Rgb pixelAt(BITMAP* bitmap, int x, int y) { return rgbOf(getpixel(bitmap, x, y)); }

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

void unlockOnlyFirstShip() {
  // i == 0 gives 1 for the first slot and 0 for the rest, written to the player's record and the
  // world's alike.
  for (int i = 0; i < SHIP_MODELS; i++) world.shipUnlocked[i] = player.shipUnlocked[i] = i == 0;
}
