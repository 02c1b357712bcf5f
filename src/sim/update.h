// The per-tick update pass over the three object lists, and the clearing of
// the arena between waves.
#pragma once

struct GameObject;

// Runs a multi-step kind's step up to maxSteps times, marking the object dead
// and stopping as soon as a step reports it finished (life == -1).
void runSubSteps(GameObject* object, void (*step)(GameObject*), int maxSteps);
void updateObject(GameObject* object);
void updateObjects();

// Empties the arena between waves: background particles die at their next
// step, everything on mainList but the ship is marked dead, rings finish.
void clearArena();
