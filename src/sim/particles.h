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

// A ring of light growing from startRadius to endRadius by growth per tick, in
// the overlay list; only with the LightFlashes setting on.
void spawnRing(int x, int y, int startRadius, int endRadius, int colour, float growth);

// count bubbles within spread pixels of (x, y), and a pop (also for count 0).
void spawnBubbles(int count, int x, int y, int spread, float maxSpeed, int size);

void updateParticle(GameObject* particle);
// Sways, rises and ages a bubble; a big one bursts into smaller ones as it dies.
void updateBubble(GameObject* bubble);

