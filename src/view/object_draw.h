// The drawing of every kind of object into the back buffer, one function per
// kind, at the object's place on screen (sx, sy) where the kind is drawn from
// one point. Each reads its object and changes nothing in the world.
#pragma once

#include "sim/world.h"

struct GameObject;

void drawShip(const GameObject* ship, int sx, int sy);
void drawBullet(const GameObject* bullet, int sx, int sy);
void drawMissile(const GameObject* missile, int sx, int sy);
void drawLaserBeam(const GameObject* beam);
void drawBombPellet(const GameObject* pellet, int sx, int sy);
void drawParticle(const GameObject* particle, int sx, int sy);
void drawRing(const GameObject* ring, int sx, int sy);
void drawBubble(const GameObject* bubble, int sx, int sy);
void drawFlamePuff(const GameObject* puff, int sx, int sy);
void drawSmokePuff(const GameObject* puff, int sx, int sy);
void drawFragment(const GameObject* fragment);
// Outline, textured interior and rim of a cell.
void drawCell(const GameObject* cell);
