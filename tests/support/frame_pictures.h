// Stand-ins for the pictures a frame draws that the test fixtures leave out,
// shared by the tests that play whole games.
#pragma once

#include <allegro.h>

#include <utility>
#include <vector>

#include "base/assets.h"
#include "sim/object_sizes.h"

// Stand-ins for the pictures the fixtures leave out and a frame draws: the
// banner words and digits, the puff strips and the swarm missile (at the
// size of the objects it is drawn for, as start-up asks of the real one).
struct FramePictures {
  FramePictures() {
    BITMAP** slots[] = {&assetStore.levelWord, &assetStore.finalWord, &assetStore.waveWord,
                        &assetStore.flamePuffStrip, &assetStore.smokePuffStrip};
    for (BITMAP** slot : slots) keep(slot, 6 * 24, 24);
    keep(&assetStore.swarmMissileSprite, SWARM_MISSILE_SIZE.w, SWARM_MISSILE_SIZE.h);
    for (BITMAP*& digit : assetStore.digitPictures) keep(&digit, 16, 24);
  }
  ~FramePictures() {
    for (auto& [slot, previous] : saved) {
      destroy_bitmap(*slot);
      *slot = previous;
    }
  }
  void keep(BITMAP** slot, int w, int h) {
    saved.push_back({slot, *slot});
    *slot = create_bitmap(w, h);
    clear_to_color(*slot, makecol(255, 0, 255));
    rect(*slot, 1, 1, w - 2, h - 2, makecol(220, 220, 90));
  }
  std::vector<std::pair<BITMAP**, BITMAP*>> saved;
};
