// The player's ship: the five ship models, the ship's health, and its
// per-tick control, collisions, destruction and respawn.
#include "sim/ship.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/sound.h"
#include "sim/camera.h"
#include "sim/cell_damage.h"
#include "sim/explosions.h"
#include "sim/final_cell.h"
#include "sim/listener.h"
#include "sim/membrane.h"
#include "sim/object_geometry.h"
#include "sim/object_sizes.h"
#include "sim/particles.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"

// Each row: flight and hull, then the weapons' rules, then the HUD's names and
// colours of the five slots (blaster, guns, missiles, laser, bomb).
// clang-format off
const ShipModel shipTable[SHIP_MODELS] = {
  // unlocked thrust  top speed  damage  ammo regen  ratings       twin wings  guns               swarm  bomb         laser         lives y
  {1,       0.065f, 2.7f,      1.0f,   1.0f,       {3, 4, 3, 3}, false,      TWIN_MACHINE_GUNS, false, FREEZE_BOMB, RED_LASER,    452,
     {{"Blaster", 0, 255, 170}, {"MachineGuns", 120, 120, 120}, {"Missiles", 225, 225, 0}, {"Laser", 255, 0, 0}, {"Freeze Bomb", 0, 170, 255}}},
  {0,       0.07f,  5.0f,      1.6f,   1.0f,       {4, 5, 1, 3}, false,      TWIN_MACHINE_GUNS, false, FIRE_BOMB,   RED_LASER,    452,
     {{"Blaster", 0, 255, 170}, {"MachineGuns", 120, 120, 120}, {"Missiles", 225, 225, 0}, {"Laser", 255, 0, 0}, {"Fire Bomb", 255, 190, 0}}},
  {0,       0.09f,  3.0f,      1.3f,   0.8f,       {5, 4, 2, 2}, false,      TWIN_MACHINE_GUNS, false, FREEZE_BOMB, PURPLE_LASER, 452,
     {{"Blaster", 0, 255, 170}, {"MachineGuns", 120, 120, 120}, {"Missiles", 225, 225, 0}, {"Laser", 255, 0, 255}, {"Freeze Bomb", 0, 170, 255}}},
  {0,       0.04f,  2.2f,      0.5f,   1.4f,       {2, 2, 5, 4}, false,      SINGLE_MINIGUN,    true,  FREEZE_BOMB, RED_LASER,    450,
     {{"Blaster", 0, 255, 170}, {"Minigun", 120, 120, 120}, {"Missiles", 200, 255, 0}, {"Laser", 255, 0, 0}, {"Freeze Bomb", 0, 170, 255}}},
  {0,       0.05f,  2.2f,      1.0f,   1.7f,       {3, 2, 3, 5}, true,       TWIN_MINIGUNS,     false, FREEZE_BOMB, RED_LASER,    448,
     {{"2x Blasters", 0, 255, 170}, {"2x Miniguns", 120, 120, 120}, {"Missiles", 255, 200, 0}, {"Laser", 255, 0, 0}, {"Freeze Bomb", 0, 170, 255}}},
};
// clang-format on

const ShipModel& shipModelOf(const GameObject* ship) { return shipTable[ship->shipModel - 1]; }

ShipUnlocks unlockedAtStart() {
  ShipUnlocks flags;
  for (int m = 0; m < SHIP_MODELS; m++) flags[m] = shipTable[m].unlocked;
  return flags;
}

const char* const shipNames[SHIP_MODELS] = {"Verevov I-11", "Crimson Wing", "Indigo Avenger",
                                            "Juggernaut", "Doubleheader"};

const int exhaustColours[SHIP_MODELS][3] = {
    {32, 32, 128}, {128, 32, 32}, {128, 32, 128}, {128, 85, 32}, {32, 128, 128},
};

GameObject* createPlayerShip() {
  GameObject* ship = newObject(KIND_SHIP);
  ship->x = randomInt(world.terrainMask->w);
  ship->y = randomInt(world.terrainMask->h);
  ship->drag = 0.98f;
  ship->bounce = 0.5f;
  ship->life = -1;
  addObject(world, ship);
  world.playerShip = ship;
  selectShip(1);
  ship->inPlay = 0;
  ship->respawnX = ship->respawnY = -1e10f;  // far outside the world
  ship->frozenTicks = 0;
  world.respawnTimer = 240;
  return ship;
}

void selectShip(int model) {
  world.playerShip->shipModel = model;
  world.playerShip->thrust = shipTable[model - 1].thrust;
  world.playerShip->topSpeed = shipTable[model - 1].topSpeed;
  world.playerShip->sprite = assets.shipSprites[model - 1];
  world.playerShip->halfW = SHIP_SIZE.w / 2;
  world.playerShip->halfH = SHIP_SIZE.h / 2;
}

void damageShip(int amount) {
  world.shipHealth -= amount * shipTable[world.playerShip->shipModel - 1].damageFactor;
}

namespace {

// Slots 1 to 4 win back one unit per interval while they are not cooling down;
// survival games refill twice as fast.
void regenerateAmmo() {
  for (int i = 1; i < WEAPON_SLOTS; i++) {
    WeaponSlot& slot = world.weaponSlots[i];
    if (slot.cooldown >= 1) continue;
    slot.regenTimer--;
    if (slot.regenTimer < 1) {
      slot.ammo = std::min(slot.maxAmmo, slot.ammo + 1);
      slot.regenTimer = slot.regenInterval;
      if (world.survivalMode) slot.regenTimer /= 2;
    }
  }
}

void facePointer(GameObject* ship) {
  double dy = world.tickInput.pointerY - (ship->y - world.cameraY + halfHeight(ship));
  double dx = world.tickInput.pointerX - (ship->x - world.cameraX + halfWidth(ship));
  ship->angle = (float)(std::atan2(dy, dx) * RADIANS_TO_DEGREES);
}

void push(GameObject* ship, double amount, double heading) {
  ship->velX += (float)(amount * std::cos(heading));
  ship->velY += (float)(amount * std::sin(heading));
}

// Relative control pushes along and across the nose; absolute control along
// the screen's axes whatever the facing.
void applyThrust(GameObject* ship) {
  double thrust = ship->thrust, a = ship->angle;
  if (settings.absoluteControl == 1) {
    if (keyHeld(world.tickInput, INPUT_UP)) push(ship, 0.85 * thrust, -1.570795);
    if (keyHeld(world.tickInput, INPUT_DOWN)) push(ship, 0.85 * thrust, 1.570795);
    if (keyHeld(world.tickInput, INPUT_RIGHT)) push(ship, 0.85 * thrust, 0);
    if (keyHeld(world.tickInput, INPUT_LEFT)) push(ship, 0.85 * thrust, PI_ROUNDED);
    return;
  }
  if (keyHeld(world.tickInput, INPUT_UP)) push(ship, thrust, degreesToRadians(a));
  if (keyHeld(world.tickInput, INPUT_DOWN)) push(ship, -0.75 * thrust, degreesToRadians(a));
  if (keyHeld(world.tickInput, INPUT_RIGHT)) push(ship, 0.6 * thrust, degreesToRadians(a + 90));
  if (keyHeld(world.tickInput, INPUT_LEFT)) push(ship, 0.6 * thrust, degreesToRadians(a - 90));
}

// A twin-winged model fires its blaster and missiles from both wings, 8 pixels
// either side of its centre; the one unit already paid covers the pair.
void fireSelectedWeapon(GameObject* ship) {
  int slot = world.currentWeapon;
  if (!shipModelOf(ship).twinWings || (slot != 0 && slot != 2)) {
    fireWeapon(slot);
    return;
  }
  float savedX = ship->x, savedY = ship->y;
  double side = degreesToRadians(ship->angle + 90);
  float offsetX = (float)(8 * std::cos(side)), offsetY = (float)(8 * std::sin(side));
  ship->x = savedX + offsetX;
  ship->y = savedY + offsetY;
  fireWeapon(slot);
  ship->x = savedX - offsetX;
  ship->y = savedY - offsetY;
  fireWeapon(slot);
  ship->x = savedX;
  ship->y = savedY;
}

// Only the selected slot cools down; firing pays the ammunition and reloads
// the cooldown. Miniguns fire every tick and use a unit only every other shot
// on average.
void coolAndFire(GameObject* ship) {
  WeaponSlot& slot = world.weaponSlots[world.currentWeapon];
  slot.cooldown = std::max(0, slot.cooldown - 1);
  bool loaded = slot.ammo > 0 || slot.ammo == -1;
  if (!buttonHeld(world.tickInput, BUTTON_FIRE) || slot.cooldown != 0 || !loaded || ship->frozenTicks != 0) return;
  slot.cooldown = slot.fireInterval;
  bool minigun = shipModelOf(ship).guns != TWIN_MACHINE_GUNS && world.currentWeapon == 1;
  if (minigun) {
    slot.cooldown = (int)(slot.cooldown * 0.3);
    if (randomInt(100) < 50) slot.ammo--;
  } else if (slot.ammo != -1) {
    slot.ammo--;
  }
  fireSelectedWeapon(ship);
}

// The next (step 1) or previous (step 4) slot whose available flag is set.
// Slot 0 is always available; should no slot be, the selection stays.
int nextAvailableSlot(int from, int step) {
  int slot = from;
  for (int tries = 0; tries < WEAPON_SLOTS; tries++) {
    slot = (slot + step) % WEAPON_SLOTS;
    if (world.weaponSlots[slot].available) return slot;
  }
  return from;
}

// Right button (one step per press), the wheel (one step per tick) and the
// number keys, which pick a slot even before it is awarded.
void selectWeapon() {
  if (buttonHeld(world.tickInput, BUTTON_NEXT_WEAPON)) {
    if (!world.cycleButtonHeld) {
      world.cycleButtonHeld = true;
      world.currentWeapon = nextAvailableSlot(world.currentWeapon, 1);
    }
  } else {
    world.cycleButtonHeld = false;
  }
  if (settings.useMouseWheel == 1) {
    int wheel = world.tickInput.wheel;
    if (wheel > world.lastWheel)
      world.currentWeapon = nextAvailableSlot(world.currentWeapon, 1);
    else if (wheel < world.lastWheel)
      world.currentWeapon = nextAvailableSlot(world.currentWeapon, WEAPON_SLOTS - 1);
    world.lastWheel = wheel;
  }
  for (int i = 0; i < WEAPON_SLOTS; i++)
    if (keyHeld(world.tickInput, INPUT_WEAPON_1 << i)) world.currentWeapon = i;
}

// Each component is clipped to that of a topSpeed-long vector in the same
// direction, so the speed is capped without turning the heading.
void limitSpeed(GameObject* ship) {
  double theta = std::atan2(ship->velY, ship->velX);
  float limitX = (float)(ship->topSpeed * std::cos(theta));
  float limitY = (float)(ship->topSpeed * std::sin(theta));
  if ((ship->velX < 0 && ship->velX < limitX) || (ship->velX > 0 && ship->velX > limitX))
    ship->velX = limitX;
  if ((ship->velY < 0 && ship->velY < limitY) || (ship->velY > 0 && ship->velY > limitY))
    ship->velY = limitY;
}

// What the probes around the ship met this tick.
struct ShipContact {
  bool blockedX = false;
  bool blockedY = false;
  int blockedDirections = 0;  // probes that met wall on either axis
};

// 180 probes around the centre. Each axis is tested with the new position on
// that axis and the previous one on the other, so the ship can slide along a
// wall that only blocks one axis.
ShipContact probeTerrain(const GameObject* ship) {
  ShipContact contact;
  int w2 = halfWidth(ship), h2 = halfHeight(ship);
  int oldX = (int)ship->originX, oldY = (int)ship->originY;
  for (int degrees = 0; degrees < 360; degrees += 2) {
    double c = std::cos(degreesToRadians(degrees)), s = std::sin(degreesToRadians(degrees));
    int px = (int)(ship->x + w2 + 8 * c), py = (int)(ship->y + h2 + 8 * s);
    int qx = (int)(oldX + w2 + 7 * c), qy = (int)(oldY + h2 + 7 * s);
    bool wallX = !isOpen(px, qy), wallY = !isOpen(qx, py);
    if (wallX) contact.blockedX = true;
    if (wallY) contact.blockedY = true;
    if (wallX || wallY) contact.blockedDirections++;
  }
  return contact;
}

// A light touch grinds a small hole (every tick, open space too); a heavy one
// throws the ship back along each blocked axis.
void collideWithTerrain(GameObject* ship) {
  ShipContact contact = probeTerrain(ship);
  if (contact.blockedDirections <= 15) {
    carveHole((int)(ship->x + halfWidth(ship)), (int)(ship->y + halfHeight(ship)), 8);
    return;
  }
  if (contact.blockedX) {
    ship->x = ship->originX;
    ship->velX = -(ship->bounce * ship->velX);
  }
  if (contact.blockedY) {
    ship->y = ship->originY;
    ship->velY = -(ship->bounce * ship->velY);
  }
}

void moveShip(GameObject* ship) {
  if (ship->frozenTicks > 0) ship->velX = ship->velY = 0;
  ship->originX = ship->x;
  ship->originY = ship->y;
  ship->x += ship->velX;
  ship->y += ship->velY;
  ship->velX *= ship->drag;
  ship->velY *= ship->drag;
}

// A nozzle's puff, blown backwards; its colour and directions are set per puff.
const ParticleStyle exhaust = {
    .count = 2, .scatter = 3,
    .startRed = 255, .startGreen = 255, .startBlue = 255, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 255, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0.3f, .maxSpeed = 0.6f, .drag = 0.998f,
    .life = 24, .toMainList = 0, .blendMode = BLEND_ADDITIVE};

// Two nozzles, 6 pixels either side of the centre and 8 behind it, each
// puffing two sparks backwards in the model's colour.
void emitExhaust(const GameObject* ship) {
  const int* colour = exhaustColours[ship->shipModel - 1];
  double a = ship->angle;
  double centreX = ship->x + halfWidth(ship), centreY = ship->y + halfHeight(ship);
  double backX = 8 * std::cos(degreesToRadians(a - 180)),
         backY = 8 * std::sin(degreesToRadians(a - 180));
  for (int side : {-90, 90}) {
    float nozzleX = (float)(centreX + 6 * std::cos(degreesToRadians(a + side)) + backX);
    float nozzleY = (float)(centreY + 6 * std::sin(degreesToRadians(a + side)) + backY);
    ParticleStyle sparks = exhaust;
    sparks.startRed = sparks.endRed = colour[0];
    sparks.startGreen = sparks.endGreen = colour[1];
    sparks.startBlue = sparks.endBlue = colour[2];
    sparks.minDirection = (int)(a - 5 - 180);
    sparks.maxDirection = (int)(a + 5 - 180);
    emitParticles(sparks, nozzleX, nozzleY);
  }
}

// A new respawn point at least 500 pixels away, at least 32 pixels inside the
// world's edges. Walls there are allowed: the arrival blast clears them.
void chooseRespawnPoint(GameObject* ship) {
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  for (;;) {
    double dx = ship->respawnX - ship->x, dy = ship->respawnY - ship->y;
    if (std::sqrt(dx * dx + dy * dy) >= 500) break;
    ship->respawnX = randomInt(world.terrainMask->w - 64) + 32;
    ship->respawnY = randomInt(world.terrainMask->h - 64) + 32;
  }
}

// The sparks of the destroyed ship.
const ParticleStyle wreckSparks = {
    .count = 50, .scatter = 10,
    .startRed = 255, .startGreen = 32, .startBlue = 32, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 32, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0.1f, .maxSpeed = 0.6f, .drag = 1.0f,
    .life = 64, .toMainList = 1, .blendMode = BLEND_ADDITIVE};
// The sparks where the ship rams a cell.
const ParticleStyle rammingSparks = {
    .count = 10, .scatter = 10,
    .startRed = 255, .startGreen = 32, .startBlue = 32, .startAlpha = 255,
    .endRed = 255, .endGreen = 255, .endBlue = 32, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0.4f, .maxSpeed = 0.6f, .drag = 1.0f,
    .life = 32, .toMainList = 1, .blendMode = BLEND_ADDITIVE};
// A spark of the respawn swirl; its heading, speed and life are set per spark.
const ParticleStyle swirlSpark = {
    .count = 1, .scatter = 1,
    .startRed = 255, .startGreen = 255, .startBlue = 255, .startAlpha = 128,
    .endRed = 200, .endGreen = 200, .endBlue = 200, .endAlpha = 255,
    .minDirection = 0, .maxDirection = 360,
    .minSpeed = 0, .maxSpeed = 0, .drag = 1.0f,
    .life = 1, .toMainList = 0, .blendMode = BLEND_TRANSLUCENT};
// The burst of the ship's arrival.
const ParticleStyle arrivalSparks = {
    .count = 50, .scatter = 40,
    .startRed = 255, .startGreen = 32, .startBlue = 255, .startAlpha = 255,
    .endRed = 32, .endGreen = 200, .endBlue = 32, .endAlpha = 32,
    .minDirection = 0, .maxDirection = 359,
    .minSpeed = 0.1f, .maxSpeed = 0.6f, .drag = 1.0f,
    .life = 150, .toMainList = 1, .blendMode = BLEND_ADDITIVE};

void destroyShip(GameObject* ship) {
  ship->lives--;
  world.shipHealth = 0;
  ship->frozenTicks = 0;
  ship->velX = ship->velY = 0;
  ship->inPlay = 0;
  world.respawnTimer = 240;
  chooseRespawnPoint(ship);
  float centreX = ship->x + halfWidth(ship), centreY = ship->y + halfHeight(ship);
  spawnExplosion(centreX, centreY, 48, 3);
  emitParticles(wreckSparks, centreX, centreY);
  startFade(4, makecol(0, 255, 255));
}

// The first cell whose membrane the ship's centre touches (the dying final
// cell excepted) jolts both: the ship is hurt by the closing speed and thrown
// back at twice the cell's velocity, the cell is dented.
void collideWithCells(GameObject* ship) {
  float px = ship->x + halfWidth(ship), py = ship->y + halfHeight(ship);
  for (GameObject* cell = world.mainList; cell && cell->kind == KIND_CELL; cell = cell->next) {
    if (cell == world.finalCell && cell->behaviour == PHASE_DEATH_THROES) continue;
    if (!membraneContact(cell, (int)px, (int)py)) continue;
    float s = std::sqrt(cell->velX * cell->velX + cell->velY * cell->velY) +
              std::sqrt(ship->velX * ship->velX + ship->velY * ship->velY);
    world.shakeAmount = s * 10;
    damageShip((int)s);
    ship->velX = -2 * cell->velX;
    ship->velY = -2 * cell->velY;
    pushMembrane(cell, 8, 10, (int)px, (int)py);
    emitParticles(rammingSparks, px, py);
    spawnRing((int)px, (int)py, 2, 18, makecol(255, 128, 0), 0.5f);
    return;
  }
}

void runControls(GameObject* ship) {
  facePointer(ship);
  applyThrust(ship);
  coolAndFire(ship);
  selectWeapon();
  limitSpeed(ship);
  collideWithTerrain(ship);
  moveShip(ship);
  emitExhaust(ship);
  collideWithCells(ship);
  if (world.shipHealth <= 0 && ship->inPlay) destroyShip(ship);
}

// Out of play the ship flies straight to its respawn point at 3.5 pixels per
// tick; the countdown only runs once it is there.
void flyToRespawnPoint(GameObject* ship) {
  double dx = ship->respawnX - ship->x, dy = ship->respawnY - ship->y;
  double heading = std::atan2(dy, dx);
  ship->x += (float)(3.5 * std::cos(heading));
  ship->y += (float)(3.5 * std::sin(heading));
  if (std::fabs(dx) < 3 && std::fabs(dy) < 3) {
    ship->x = ship->respawnX;
    ship->y = ship->respawnY;
    world.respawnTimer--;
  }
}

// One spark of the swirl: it starts on a turning arc around the centre and
// flies back to it, arriving as it dies.
void emitSwirlSpark(const GameObject* ship) {
  int k = randomInt(180);
  int distance = randomInt(316) + 64;
  int a = k + world.respawnTimer * 5 % 360 - 90;
  // Kept in single precision: 0.7 as a double sits just below 0.7, so a
  // counter of 90 would travel 62.999... ticks and live 62 instead of 63.
  float travel = std::max(20.0f, world.respawnTimer * 0.7f);
  double centreX = ship->x + halfWidth(ship), centreY = ship->y + halfHeight(ship);
  float speed = (float)(distance / travel);
  ParticleStyle spark = swirlSpark;
  spark.minDirection = a - 181;
  spark.maxDirection = a - 179;
  spark.minSpeed = speed;
  spark.maxSpeed = (float)(distance / travel + 0.01);
  spark.life = (int)travel;
  emitParticles(spark, (float)(centreX + distance * std::cos(degreesToRadians(a))),
                (float)(centreY + distance * std::sin(degreesToRadians(a))));
}

// The arrival: a burst, back in play with full health and a quarter of every
// slot's capacity, and a clearing blasted into the walls.
void reappear(GameObject* ship) {
  int cx = (int)(ship->x + halfWidth(ship)), cy = (int)(ship->y + halfHeight(ship));
  emitParticles(arrivalSparks, cx, cy);
  ship->inPlay = 1;
  ship->originX = ship->x;
  ship->originY = ship->y;
  ship->frozenTicks = 0;
  for (WeaponSlot& slot : world.weaponSlots) {
    if (slot.ammo == -1) continue;  // unlimited
    slot.ammo = (int)std::min((double)slot.maxAmmo, slot.ammo + slot.maxAmmo * 0.25);
  }
  world.shipHealth = 100;
  carveHole(cx, cy, 96);
  spawnRing(cx, cy, 10, 54, makecol(255, 255, 255), 1.0f);
  for (GameObject* cell = world.mainList; cell && cell->kind == KIND_CELL; cell = cell->next) {
    double dx = cell->x - cx, dy = cell->y - cy;
    if (std::sqrt(dx * dx + dy * dy) <= 96) damageCell(cell, 1000);
  }
}

void runRespawn(GameObject* ship) {
  if (world.respawnTimer == 235) playAt(assets.respawnSound, (int)ship->x, (int)ship->y);
  if (world.respawnTimer == 1) playAt(assets.respawnBlastSound, (int)ship->x, (int)ship->y);
  flyToRespawnPoint(ship);
  if (world.respawnTimer > 20)
    for (int emitted = 0; randomInt(3) > emitted; emitted++) emitSwirlSpark(ship);
  if (world.respawnTimer <= 0) reappear(ship);
}

}  // namespace

void updateShip(GameObject* ship) {
  if (world.shipHealth <= 0) world.shipHealth = 0;
  ship->frozenTicks = std::max(0, ship->frozenTicks - 1);
  regenerateAmmo();
  if (ship->inPlay || world.screenMode != SCREEN_PLAYING)
    runControls(ship);
  else
    runRespawn(ship);
}
