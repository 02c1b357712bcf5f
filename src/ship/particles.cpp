// Sparks, rings of light and bubbles: the effect emitters every part of the
// game calls, and the short-lived objects they make.
#include "ship/particles.h"

#include <allegro.h>

#include <cmath>

#include "core/objects.h"
#include "core/shell.h"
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

void updateParticle(GameObject* p) {
  p->life--;
  p->x += p->velX;
  p->y += p->velY;
  p->velX *= p->drag;
  p->velY *= p->drag;
}

// The colour runs linearly from the start values at birth to the end values
// as life runs out.
void drawParticle(GameObject* p, int sx, int sy) {
  float u = (float)p->life / p->initialLife;
  float v = (float)(p->initialLife - p->life) / p->initialLife;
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
