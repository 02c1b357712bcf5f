// The sizes the simulation gives the objects it moves by their corner: the
// ship and the missiles collide, aim and turn about the centre these make,
// whatever pictures are loaded (none, in a headless run). The pictures drawn
// for them are made at these sizes, and start-up refuses others.
#pragma once

struct ObjectSize {
  int w, h;
};

constexpr ObjectSize SHIP_SIZE = {32, 32};           // ship1.bmp .. ship5.bmp
constexpr ObjectSize MISSILE_SIZE = {16, 8};         // missile.bmp, cellmissile.bmp
constexpr ObjectSize SWARM_MISSILE_SIZE = {12, 6};   // missile2.bmp

// The first loaded picture whose size is not the size of the objects it is
// drawn for, as "Data/name is W x H; the game's objects are W x H"; null
// when every one fits (or is not loaded).
const char* objectPictureProblem();
