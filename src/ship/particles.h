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

void updateParticle(GameObject* particle);
void drawParticle(GameObject* particle, int sx, int sy);
