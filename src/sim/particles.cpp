// Sparks, rings of light and bubbles: the effect emitters every part of the
// game calls, and the short-lived objects they make.
#include "sim/particles.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/angles.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "sim/camera.h"
#include "sim/listener.h"
#include "sim/state.h"
#include "sim/world.h"

bool isNearView(float x, float y) {
  return std::fabs(world.cameraX - x) < 1.5f * session.screenWidth &&
         std::fabs(world.cameraY - y) < 1.5f * session.screenHeight;
}

// Random draws per particle, in this order: start direction, start distance,
// flight direction, speed.
void emitParticles(const ParticleStyle& s, float x, float y) {
  spawnParticles(s.count, x, y, s.scatter, s.startRed, s.startGreen, s.startBlue, s.startAlpha,
                 s.endRed, s.endGreen, s.endBlue, s.endAlpha, s.minDirection, s.maxDirection,
                 s.minSpeed, s.maxSpeed, s.drag, s.life, s.toMainList, s.blendMode);
}

void spawnParticles(int count, float x, float y, int scatter, int startRed, int startGreen,
                    int startBlue, int startAlpha, int endRed, int endGreen, int endBlue,
                    int endAlpha, int minDirection, int maxDirection, float minSpeed,
                    float maxSpeed, float drag, int life, int toMainList, int blendMode) {
  if (!isNearView(x, y)) return;
  int minSpeedUnits = (int)(minSpeed * 10000), maxSpeedUnits = (int)(maxSpeed * 10000);
  for (int i = 0; i < count; i++) {
    GameObject* p = newObject(KIND_PARTICLE);
    float startDirection = randomInt(360) * DEGREES_TO_RADIANS_F;
    int distance = randomInt(scatter);
    p->x = x + std::cos(startDirection) * distance;
    p->y = y + std::sin(startDirection) * distance;
    float direction = (minDirection + randomInt(maxDirection - minDirection)) * DEGREES_TO_RADIANS_F;
    float speed = (minSpeedUnits + randomInt(maxSpeedUnits - minSpeedUnits)) * 0.0001f;
    p->velX = std::cos(direction) * speed;
    p->velY = std::sin(direction) * speed;
    p->drag = drag;
    p->life = life;
    p->initialLife = life;
    p->startRed = startRed;
    p->startGreen = startGreen;
    p->startBlue = startBlue;
    p->startAlpha = startAlpha;
    p->endRed = endRed;
    p->endGreen = endGreen;
    p->endBlue = endBlue;
    p->endAlpha = endAlpha;
    p->blendMode = blendMode;
    if (toMainList)
      addObject(world, p);
    else
      addBackground(world, p);
  }
}

// The current radius is kept in velX, the final one in velY and the growth
// per tick in thrust.
void spawnRing(int x, int y, int startRadius, int endRadius, int colour, float growth) {
  if (settings.lightFlashes != 1 || !isNearView(x, y)) return;
  GameObject* ring = newObject(KIND_RING);
  ring->x = x;
  ring->y = y;
  ring->velX = startRadius;
  ring->velY = endRadius;
  ring->thrust = growth;
  ring->colour = colour;
  addOverlay(world, ring);
}

// (x, y) of a bubble is the top-left corner of its square; its radius is kept
// in angle and its wobble phase in thrust. Random draws per bubble, in this
// order: placement direction, placement distance, flight direction, speed,
// radius, phase, life; then one for the pop.
void spawnBubbles(int count, int x, int y, int spread, float maxSpeed, int size) {
  if (!isNearView(x, y)) return;
  for (int i = 0; i < count; i++) {
    GameObject* b = newObject(KIND_BUBBLE);
    float placement = randomInt(360) * DEGREES_TO_RADIANS_F;
    int distance = randomInt(spread);
    b->x = x + std::cos(placement) * distance;
    b->y = y + std::sin(placement) * distance;
    float heading = randomInt(360) * DEGREES_TO_RADIANS_F;
    float speed = randomInt((int)(maxSpeed * 10000)) * 0.0001f + 0.2f;
    b->velX = std::cos(heading) * speed;
    b->velY = std::sin(heading) * speed;
    b->angle = size / 2 + randomInt(size / 2);
    b->thrust = randomInt(32000);
    b->life = 440 + randomInt(60);
    addObject(world, b);
  }
  playPopAt(x, y);
}

void updateParticle(GameObject* p) {
  p->life--;
  p->x += p->velX;
  p->y += p->velY;
  p->velX *= p->drag;
  p->velY *= p->drag;
}

// A slow sideways sway and a rise of at most 2.5 pixels per tick. A bubble of
// radius 8 or more bursts into as many smaller ones as its radius.
void updateBubble(GameObject* b) {
  float sway = (world.gameTicks % 360 + b->thrust) * DEGREES_TO_RADIANS_F;
  b->velX = std::sin(sway) * 0.0099f + b->velX * 0.99f;
  float rise = b->velY * 0.99f;
  b->x += b->velX;
  b->y += rise;
  b->velY = std::max(rise - 0.02f, -2.5f);
  b->life--;
  if (b->life > 0) return;
  b->dead = 1;
  float radius = b->angle;
  if (radius >= 8)
    spawnBubbles((int)radius, (int)(b->x + radius), (int)(b->y + radius), 3, 5.5f,
                 (int)(radius * 0.45f));
}

void makeParticlesSolid() {
  for (GameObject* list : {world.backList, world.mainList, world.overlayList})
    for (GameObject* o = list; o; o = o->next)
      if (o->kind == KIND_PARTICLE) o->blendMode = BLEND_SOLID;
}
