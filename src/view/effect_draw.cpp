// The drawing of the effects: sparks, rings of light, bubbles, flame and smoke
// puffs, and the membrane fragments of cells.
#include <allegro.h>

#include <algorithm>

#include "base/assets.h"
#include "base/objects.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/particles.h"
#include "sim/projectiles.h"
#include "sim/terrain.h"
#include "view/frame.h"
#include "view/object_draw.h"

// Puff strips are rows of square frames of this size.
constexpr int kPuffSize = 24;

namespace {

// The cells' bolts trail from a hot yellow-orange to red: the enemy's colours,
// which none of the player's shots use (theirs are cyan, green and white).
// The particle keeps the colours the game gave it; only the drawing differs.
// clang-format off
//                               sR,  sG,  sB,  eR,  eG,  eB
const int enemyTrail[6]     = { 255, 196,  72, 236,  36,   8};
// clang-format on

}  // namespace

// The colour runs linearly from the start values at birth to the end values
// as life runs out. A particle born with no life is drawn in its start colour.
void drawParticle(const GameObject* p, int sx, int sy) {
  float u = 1, v = 0;
  if (p->initialLife > 0) {
    u = (float)p->life / p->initialLife;
    v = (float)(p->initialLife - p->life) / p->initialLife;
  }
  int start[3] = {p->startRed, p->startGreen, p->startBlue};
  int end[3] = {p->endRed, p->endGreen, p->endBlue};
  if (isCellBoltTrail(p))
    for (int i = 0; i < 3; i++) start[i] = enemyTrail[i], end[i] = enemyTrail[3 + i];
  int red = (int)(u * start[0] + v * end[0]);
  int green = (int)(u * start[1] + v * end[1]);
  int blue = (int)(u * start[2] + v * end[2]);
  int alpha = (int)(u * p->startAlpha + v * p->endAlpha);
  // With blending switched off in the options every particle is drawn solid.
  int blend = settings.particleBlending ? p->blendMode : BLEND_SOLID;
  int colour = makecol(red, green, blue);
  switch (blend) {
    case BLEND_SOLID:
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) putpixel(session.backBuffer, sx + dx, sy + dy, colour);
      break;
    case BLEND_TRANSLUCENT:
      translucentBlock(session.backBuffer, sx - 1, sy - 1, 3, 3, colour, alpha);
      break;
    case BLEND_ADDITIVE:
      additiveBlock(session.backBuffer, sx - 1, sy - 1, 3, 3, colour, alpha);
      break;
    default:
      break;
  }
}

// Three overlapping additive discs, brightest in the middle, fading as the
// ring grows. The last step before the final radius is not drawn.
void drawRing(const GameObject* ring, int sx, int sy) {
  float radius = ring->velX, finalRadius = ring->velY, growth = ring->thrust;
  if (finalRadius - growth <= radius || finalRadius == 0) return;
  int r = (int)radius;
  int alpha = (int)((1 - radius / finalRadius) * 96);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_add_blender(255, 255, 255, alpha);
  blendedCircleFill(session.backBuffer, sx, sy, (int)(r * 1.5), ring->colour);
  blendedCircleFill(session.backBuffer, sx, sy, (int)(r * 1.25), ring->colour);
  blendedCircleFill(session.backBuffer, sx, sy, r, ring->colour);
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

// A faint white disc, the bubble picture stretched over it and a black rim.
void drawBubble(const GameObject* bubble, int sx, int sy) {
  int r = (int)bubble->angle;
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  set_trans_blender(255, 255, 255, 32);
  blendedCircleFill(session.backBuffer, sx + r, sy + r, r, makecol(255, 255, 255));
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
  stretch_sprite(session.backBuffer, assets.bubblePicture, sx, sy, 2 * r, 2 * r);
  circle(session.backBuffer, sx + r, sy + r, r, makecol(0, 0, 0));
}

namespace {

// Frame `frame` of a strip of 24 x 24 pictures, clamped to the strip's last
// whole frame; every non-magenta pixel is blended into the back buffer.
void drawPuffFrame(BITMAP* strip, int frame, int sx, int sy, bool additive, int alpha) {
  if (!strip) return;
  int frames = strip->w / kPuffSize;
  if (frames < 1 || strip->h < kPuffSize) return;
  frame = std::max(0, std::min(frame, frames - 1));
  int left = frame * kPuffSize;
  int mask = maskColour();
  int u0 = std::max(0, -sx), u1 = std::min(kPuffSize, session.backBuffer->w - sx);
  int v0 = std::max(0, -sy), v1 = std::min(kPuffSize, session.backBuffer->h - sy);
  blendPicturePiece(strip, left + u0, v0, u1 - u0, v1 - v0, session.backBuffer, sx + u0, sy + v0, mask,
                    additive, alpha);
}

}  // namespace

void drawFlamePuff(const GameObject* puff, int sx, int sy) {
  if (puff->life > 20) return;
  drawPuffFrame(assets.flamePuffStrip, (20 - puff->life) / 4, sx, sy, true, 255);
}

void drawSmokePuff(const GameObject* puff, int sx, int sy) {
  if (puff->life > 30) return;
  drawPuffFrame(assets.smokePuffStrip, (30 - puff->life) / 5, sx, sy, false, 160);
}

// Four nested discs, darker outside, piled up translucently when particle
// blending is on.
void drawFragment(const GameObject* f) {
  float r = f->radius * f->fade;
  if (!(r > 3)) return;
  int sx = (int)(f->x - viewX()), sy = (int)(f->y - viewY());
  if (settings.particleBlending) {
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(f->red, f->green, f->blue, 64);
  }
  static const float shades[4] = {0.7f, 0.8f, 0.9f, 1.0f};
  for (int ring = 0; ring < 4; ring++) {
    float k = shades[ring];
    blendedCircleFill(session.backBuffer, sx, sy, (int)(r - ring),
                      makecol((int)(f->red * k), (int)(f->green * k), (int)(f->blue * k)));
  }
  if (settings.particleBlending) drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

