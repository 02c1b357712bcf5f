// Sparks, rings of light and bubbles: the effect emitters every part of the
// game calls, and the short-lived objects they make.
#include "ship/particles.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/objects.h"
#include "core/shell.h"
#include "core/sound.h"
#include "frontend/settings.h"
#include "render/frame.h"
#include "render/primitives.h"

bool isNearView(float x, float y) {
  return std::fabs(cameraX - x) < 1.5f * screenWidth &&
         std::fabs(cameraY - y) < 1.5f * screenHeight;
}

// Random draws per particle, in this order: start direction, start distance,
// flight direction, speed.
void spawnParticles(int count, float x, float y, int scatter, int startRed, int startGreen,
                    int startBlue, int startAlpha, int endRed, int endGreen, int endBlue,
                    int endAlpha, int minDirection, int maxDirection, float minSpeed,
                    float maxSpeed, float drag, int life, int toMainList, int blendMode) {
  if (!isNearView(x, y)) return;
  int minSpeedUnits = (int)(minSpeed * 10000), maxSpeedUnits = (int)(maxSpeed * 10000);
  for (int i = 0; i < count; i++) {
    GameObject* p = newObject(KIND_PARTICLE);
    float startDirection = randomInt(360) * 0.01745328f;
    int distance = randomInt(scatter);
    p->x = x + std::cos(startDirection) * distance;
    p->y = y + std::sin(startDirection) * distance;
    float direction = (minDirection + randomInt(maxDirection - minDirection)) * 0.01745328f;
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
      addObject(p);
    else
      addBackground(p);
  }
}

// The current radius is kept in velX, the final one in velY and the growth
// per tick in thrust.
void spawnRing(int x, int y, int startRadius, int endRadius, int colour, float growth) {
  if (lightFlashes != 1 || !isNearView(x, y)) return;
  GameObject* ring = newObject(KIND_RING);
  ring->x = x;
  ring->y = y;
  ring->velX = startRadius;
  ring->velY = endRadius;
  ring->thrust = growth;
  ring->colour = colour;
  addOverlay(ring);
}

// (x, y) of a bubble is the top-left corner of its square; its radius is kept
// in angle and its wobble phase in thrust. Random draws per bubble, in this
// order: placement direction, placement distance, flight direction, speed,
// radius, phase, life; then one for the pop.
void spawnBubbles(int count, int x, int y, int spread, float maxSpeed, int size) {
  if (!isNearView(x, y)) return;
  for (int i = 0; i < count; i++) {
    GameObject* b = newObject(KIND_BUBBLE);
    float placement = randomInt(360) * 0.01745328f;
    int distance = randomInt(spread);
    b->x = x + std::cos(placement) * distance;
    b->y = y + std::sin(placement) * distance;
    float heading = randomInt(360) * 0.01745328f;
    float speed = randomInt((int)(maxSpeed * 10000)) * 0.0001f + 0.2f;
    b->velX = std::cos(heading) * speed;
    b->velY = std::sin(heading) * speed;
    b->angle = size / 2 + randomInt(size / 2);
    b->thrust = randomInt(32000);
    b->life = 440 + randomInt(60);
    addObject(b);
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
  float sway = (gameTicks % 360 + b->thrust) * 0.01745328f;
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

// The colour runs linearly from the start values at birth to the end values
// as life runs out. A particle born with no life is drawn in its start colour.
void drawParticle(GameObject* p, int sx, int sy) {
  float u = 1, v = 0;
  if (p->initialLife > 0) {
    u = (float)p->life / p->initialLife;
    v = (float)(p->initialLife - p->life) / p->initialLife;
  }
  int red = (int)(u * p->startRed + v * p->endRed);
  int green = (int)(u * p->startGreen + v * p->endGreen);
  int blue = (int)(u * p->startBlue + v * p->endBlue);
  int alpha = (int)(u * p->startAlpha + v * p->endAlpha);
  if (!particleBlending) p->blendMode = BLEND_SOLID;
  int colour = makecol(red, green, blue);
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      switch (p->blendMode) {
        case BLEND_SOLID:
          putpixel(backBuffer, sx + dx, sy + dy, colour);
          break;
        case BLEND_TRANSLUCENT:
          translucentPixel(backBuffer, sx + dx, sy + dy, colour, alpha);
          break;
        case BLEND_ADDITIVE:
          additivePixel(backBuffer, sx + dx, sy + dy, colour, alpha);
          break;
        default:
          break;
      }
    }
  }
}

// Three overlapping additive discs, brightest in the middle, fading as the
// ring grows. The last step before the final radius is not drawn.
void drawRing(GameObject* ring, int sx, int sy) {
  float radius = ring->velX, finalRadius = ring->velY, growth = ring->thrust;
  if (finalRadius - growth <= radius || finalRadius == 0) return;
  int r = (int)radius;
  int alpha = (int)((1 - radius / finalRadius) * 96);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_add_blender(255, 255, 255, alpha);
  circlefill(backBuffer, sx, sy, (int)(r * 1.5), ring->colour);
  circlefill(backBuffer, sx, sy, (int)(r * 1.25), ring->colour);
  circlefill(backBuffer, sx, sy, r, ring->colour);
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

// A faint white disc, the bubble picture stretched over it and a black rim.
void drawBubble(GameObject* bubble, int sx, int sy) {
  int r = (int)bubble->angle;
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_trans_blender(255, 255, 255, 32);
  circlefill(backBuffer, sx + r, sy + r, r, makecol(255, 255, 255));
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
  stretch_sprite(backBuffer, bubblePicture, sx, sy, 2 * r, 2 * r);
  circle(backBuffer, sx + r, sy + r, r, makecol(0, 0, 0));
}
