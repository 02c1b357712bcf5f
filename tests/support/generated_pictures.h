// The generated pictures a fight draws (cell textures, ships, missiles, puff
// strips, the bubble and a backdrop), loaded from Data in place of a
// fixture's flat stand-ins; the previous pointers come back when it goes.
#pragma once

#include <allegro.h>

#include <utility>
#include <vector>

#include "base/assets.h"
#include "sim/terrain.h"
#include "sim/world.h"

struct GeneratedPictures {
  std::vector<std::pair<BITMAP**, BITMAP*>> saved;
  void load(BITMAP** slot, const char* name) {
    saved.push_back({slot, *slot});
    *slot = loadDataBitmap(name);
  }
  GeneratedPictures() {
    const char* cells[4] = {"cell.bmp", "cell2.bmp", "cell3.bmp", "cell4.bmp"};
    for (int i = 0; i < 4; i++) load(&assetStore.cellTextures[i], cells[i]);
    const char* ships[5] = {"ship1.bmp", "ship2.bmp", "ship3.bmp", "ship4.bmp", "ship5.bmp"};
    for (int i = 0; i < 5; i++) load(&assetStore.shipSprites[i], ships[i]);
    load(&assetStore.missileSprite, "missile.bmp");
    load(&assetStore.cellMissileSprite, "cellmissile.bmp");
    load(&assetStore.swarmMissileSprite, "missile2.bmp");
    load(&assetStore.flamePuffStrip, "explosion_trail.bmp");
    load(&assetStore.smokePuffStrip, "smoke_trail.bmp");
    load(&assetStore.bubblePicture, "bubble.bmp");
    BITMAP* picture = loadDataBitmap("bg1.bmp");
    world.backdrop.reset();
    world.backdrop = makeBackdrop(picture, 0, 0, 70);
    destroy_bitmap(picture);
  }
  ~GeneratedPictures() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      destroy_bitmap(*it->first);
      *it->first = it->second;
    }
  }
  GeneratedPictures(const GeneratedPictures&) = delete;
  GeneratedPictures& operator=(const GeneratedPictures&) = delete;
};
