// Sparks, rings of light and bubbles: the effect emitters every part of the
// game calls, and the short-lived objects they make.
#pragma once

struct GameObject;

// Blend modes of a particle.
enum ParticleBlend { BLEND_SOLID = 0, BLEND_TRANSLUCENT = 1, BLEND_ADDITIVE = 2 };

// Emitters make nothing at a point 1.5 screens or more from the camera corner.
bool isNearView(float x, float y);

// count particles around (x, y); see the parameter names for their order.
void spawnParticles(int count, float x, float y, int scatter, int startRed, int startGreen,
                    int startBlue, int startAlpha, int endRed, int endGreen, int endBlue,
                    int endAlpha, int minDirection, int maxDirection, float minSpeed,
                    float maxSpeed, float drag, int life, int toMainList, int blendMode);

// A kind of burst: everything spawnParticles takes but the point. Each kind
// is written once, with designated initialisers; a caller copies one and
// sets the few values that vary (a count, a colour, a direction).
struct ParticleStyle {
  int count = 1;
  int scatter = 0;  // pixels either way from the point
  int startRed = 255, startGreen = 255, startBlue = 255, startAlpha = 255;
  int endRed = 255, endGreen = 255, endBlue = 255, endAlpha = 0;
  int minDirection = 0, maxDirection = 360;  // degrees
  float minSpeed = 0, maxSpeed = 0;
  float drag = 1.0f;  // speed kept each tick
  int life = 1;       // ticks
  int toMainList = 0;  // 1: among the objects, drawn with them; 0: in the overlay
  int blendMode = BLEND_SOLID;
};

// spawnParticles with the style's values at (x, y).
void emitParticles(const ParticleStyle& style, float x, float y);

// A ring of light growing from startRadius to endRadius by growth per tick, in
// the overlay list; only with the LightFlashes setting on.
void spawnRing(int x, int y, int startRadius, int endRadius, int colour, float growth);

// With the ParticleBlending setting off, every particle is drawn solid, and
// one drawn so stays solid for the rest of its life even once blending is on
// again. Drawing changes nothing, so the tick does it: while the setting is
// off, every particle alive at the end of a tick becomes solid.
void makeParticlesSolid();
// count bubbles within spread pixels of (x, y), and a pop (also for count 0).
void spawnBubbles(int count, int x, int y, int spread, float maxSpeed, int size);

void updateParticle(GameObject* particle);
// Sways, rises and ages a bubble; a big one bursts into smaller ones as it dies.
void updateBubble(GameObject* bubble);

