// How every shot flies, what it hits and how it ends: bullets, blaster bolts,
// missiles and swarm missiles, and the cells' bolts. Each step is one sub-step; the dispatcher runs several
// per tick for the fast kinds and stops at the one that sets life to -1.
#pragma once

struct GameObject;

// Sub-steps per tick, by kind.
constexpr int BULLET_STEPS = 6;
constexpr int BLASTER_BOLT_STEPS = 3;
constexpr int MISSILE_STEPS = 1;  // single and swarm missiles alike
constexpr int CELL_BOLT_STEPS = 2;

// Owner marks kept in a shot's cellType: fired by the ship, or hostile.
constexpr int OWNER_SHIP = 0;
constexpr int OWNER_HOSTILE = -1;

// Whether a particle is one of the trail the cells' bolts leave (either
// owner mark), known by the colours the bolt gave it: the view draws those in
// the enemy's own colours.
bool isCellBoltTrail(const GameObject* particle);

void stepBullet(GameObject* bullet);
void stepBlasterBolt(GameObject* bolt);
// Kinds 5 and 16: powered flight, freezing, type-8 cells turning them back,
// missiles meeting, hostile missiles finding the ship, and the blast.
void stepMissile(GameObject* missile);
void stepCellBolt(GameObject* bolt);

