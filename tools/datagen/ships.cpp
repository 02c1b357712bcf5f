// The five ship models (32 x 32, nose to the right, turning about the
// middle), the ship's two missile sprites and the cells' missile. Each is
// painted from shaded parts at eight samples per pixel, then reduced and given a dark rim so it reads at
// any angle over bright walls and dark space alike.
#include <cmath>
#include <string>
#include <vector>

#include "noise.h"
#include "pictures.h"
#include "shapes.h"

namespace {

// Shape coordinates below are in output pixels, while the images are sized in samples: a 32 x 32
// ship is painted on 256 x 256 samples. The same constant goes to the painters and to the final
// reduction, so the two must stay in step.
const int SHIP_SAMPLES = 8;  // samples per pixel along each axis

// The colour depends on height alone: `light` at `top`, `dark` at `bottom`, blended between. With
// 4 and 28, y = 16 gives (16 - 4) / 24 = 0.5, an even mix. `top` and `bottom` must differ, as
// their difference is the divisor.
Material metal(Colour light, Colour dark, float top, float bottom) {
  Material m;
  m.bevel = 1.6f;
  m.diffuse = 0.65f;
  m.specular = 0.35f;
  m.shininess = 20;
  // Captures by value, because the function outlives this call inside the returned Material.
  m.colourAt = [=](float, float y) {
    return mix(light, dark, clamp01((y - top) / (bottom - top)));
  };
  return m;
}

// Uses one base colour and no gradient; the wide bevel and strong specular give canopies and lamps
// their rounded, shiny look.
Material glass(Colour c) {
  Material m;
  m.base = c;
  m.bevel = 2.5f;
  m.diffuse = 0.8f;
  m.specular = 0.9f;
  m.shininess = 30;
  return m;
}

// One colour with a narrow bevel, for engine blocks and rivets; shininess stays at the Material
// default.
Material flat(Colour c, float bevel = 0.8f) {
  Material m;
  m.base = c;
  m.bevel = bevel;
  m.diffuse = 0.5f;
  m.specular = 0.2f;
  return m;
}

// An engine's exhaust: a hot core fading to red, all opaque.
void paintExhaust(Image& big, Sdf nozzle, Colour hot, Colour edge) {
  // The halo lies outside the nozzle and is opaque, so it also covers the hull parts around it.
  // For a nozzle from x = 0.9 to 1.8 it reaches 1.8 + 1.6 = 3.4, over the engine block. Callers
  // therefore paint the block first and the exhaust after it.
  paintHalo(big, SHIP_SAMPLES, nozzle, hot, edge, 1.6f);
  paintFlat(big, SHIP_SAMPLES, nozzle, {255, 250, 225});
}

// A thin dark line for panel seams.
void paintSeam(Image& big, Vec2 a, Vec2 b, Colour c, float opacity = 0.6f) {
  paintFlat(big, SHIP_SAMPLES, capsuleShape(a, b, 0.28f), c, opacity);
}

// For parts that straddle the ship's middle line, y = 16: the half outlines given here start and
// end on that line, and the result is one closed shape.
std::vector<Vec2> mirrored(const std::vector<Vec2>& half) { return mirrorAcrossY(half, 16); }
// For parts that come in pairs: gives a separate copy on the other side, with y = 4.5 becoming
// 27.5. The list is taken by value, so the caller's upper part is unchanged.
std::vector<Vec2> flipY(std::vector<Vec2> p) {
  for (Vec2& v : p) v.y = 32 - v.y;
  return p;
}

// Verevov I-11: a balanced fighter in blue-grey; delta wings with gun pods,
// one engine, a long canopy.
Image verevov() {
  Image big(32 * SHIP_SAMPLES, 32 * SHIP_SAMPLES);
  // The gradient spans the whole ship, not one wing. Both wings share it, so the lower one comes
  // out darker, in keeping with light from above.
  Material wingMetal = metal({140, 158, 196}, {66, 78, 112}, 4, 28);
  std::vector<Vec2> wing = {{19, 14}, {10, 4.5f}, {7, 4.5f}, {5.5f, 14}};
  paintShape(big, SHIP_SAMPLES, polygonShape(wing), wingMetal);
  paintShape(big, SHIP_SAMPLES, polygonShape(flipY(wing)), wingMetal);
  // The two heights add up to 32, which keeps the pods mirror images about y = 16; change them
  // together.
  for (float y : {5.2f, 26.8f}) {
    paintShape(big, SHIP_SAMPLES, capsuleShape({7, y}, {15.5f, y}, 1.25f),
               metal({200, 206, 220}, {110, 118, 140}, y - 1.5f, y + 1.5f));
    // The pod's round end reaches 15.5 + 1.25 = 16.75, so 0.75 pixels of the barrel stand out in
    // front of it.
    paintFlat(big, SHIP_SAMPLES, boxShape(15, y - 0.5f, 17.5f, y + 0.5f), {60, 64, 76});
  }
  paintFlat(big, SHIP_SAMPLES, polygonShape({{15, 11.5f}, {9.5f, 6.5f}, {8.4f, 6.5f}, {11, 11.5f}}),
            {230, 190, 60}, 0.8f);
  paintFlat(big, SHIP_SAMPLES,
            polygonShape(flipY({{15, 11.5f}, {9.5f, 6.5f}, {8.4f, 6.5f}, {11, 11.5f}})),
            {230, 190, 60}, 0.8f);
  // Painted after the wings so that it hides their inner edges: the wing roots are at y = 14,
  // while the hull's upper edge there lies near 13.
  std::vector<Vec2> hull = {{30.5f, 16}, {27, 14.3f}, {20, 12.8f},
                            {10, 12.6f}, {4, 13.4f},  {3, 16}};
  paintShape(big, SHIP_SAMPLES, polygonShape(mirrored(hull)),
             metal({184, 198, 226}, {86, 100, 136}, 12.5f, 19.5f));
  paintSeam(big, {12, 13.3f}, {12, 18.7f}, {60, 66, 84});
  paintSeam(big, {8, 13.4f}, {8, 18.6f}, {60, 66, 84});
  paintFlat(big, SHIP_SAMPLES, polygonShape(mirrored({{30.5f, 16}, {28, 15}, {27.4f, 16}})),
            {70, 80, 100});
  paintShape(big, SHIP_SAMPLES, ellipseShape(21.5f, 16, 4.6f, 1.9f), glass({90, 200, 240}));
  paintShape(big, SHIP_SAMPLES, boxShape(1.6f, 14, 4, 18, 0.6f), flat({70, 74, 86}));
  paintExhaust(big, boxShape(0.9f, 14.8f, 1.8f, 17.2f), {255, 200, 90}, {190, 60, 20});
  return reduceWithOutline(big, SHIP_SAMPLES, {20, 24, 36});
}

// Crimson Wing: a needle-nosed racer in red, wings swept far back, twin
// engines and small canards.
Image crimsonWing() {
  Image big(32 * SHIP_SAMPLES, 32 * SHIP_SAMPLES);
  Material wingMetal = metal({226, 60, 58}, {120, 14, 22}, 3, 29);
  std::vector<Vec2> wing = {{18.5f, 14.5f}, {6, 2.8f}, {3.2f, 3.2f}, {8, 14.5f}};
  paintShape(big, SHIP_SAMPLES, polygonShape(wing), wingMetal);
  paintShape(big, SHIP_SAMPLES, polygonShape(flipY(wing)), wingMetal);
  // Kept inside the wing's outline, and painted before the hull.
  std::vector<Vec2> stripe = {{15.5f, 12.6f}, {6.5f, 4.6f}, {5.4f, 4.8f}, {13.4f, 12.6f}};
  paintFlat(big, SHIP_SAMPLES, polygonShape(stripe), {250, 236, 214}, 0.9f);
  paintFlat(big, SHIP_SAMPLES, polygonShape(flipY(stripe)), {250, 236, 214}, 0.9f);
  std::vector<Vec2> canard = {{25.5f, 14.6f}, {22.4f, 11.6f}, {21.2f, 11.6f}, {21.5f, 14.6f}};
  paintShape(big, SHIP_SAMPLES, polygonShape(canard), wingMetal);
  paintShape(big, SHIP_SAMPLES, polygonShape(flipY(canard)), wingMetal);
  std::vector<Vec2> hull = {{31.5f, 16}, {25, 14.6f}, {14, 13.8f}, {5, 14}, {3.5f, 16}};
  paintShape(big, SHIP_SAMPLES, polygonShape(mirrored(hull)),
             metal({240, 110, 100}, {136, 20, 28}, 13.8f, 18.2f));
  paintSeam(big, {11, 14}, {11, 18}, {90, 10, 16});
  paintShape(big, SHIP_SAMPLES, ellipseShape(19.5f, 16, 4.2f, 1.5f), glass({250, 196, 80}));
  // The engines sit close enough for their glows to overlap. The second nozzle starts at y = 17,
  // so its halo reaches up to 15.4: over the first glow, but short of the first nozzle, which ends
  // at 15.
  for (float y : {14.2f, 17.8f}) {
    paintShape(big, SHIP_SAMPLES, boxShape(2.2f, y - 1.3f, 5, y + 1.3f, 0.6f), flat({80, 60, 62}));
    paintExhaust(big, boxShape(1.2f, y - 0.8f, 2.2f, y + 0.8f), {255, 220, 120}, {220, 70, 20});
  }
  return reduceWithOutline(big, SHIP_SAMPLES, {36, 6, 10});
}

// Indigo Avenger: an agile purple craft with forward-swept wings, tail fins
// and a glowing violet canopy.
Image indigoAvenger() {
  Image big(32 * SHIP_SAMPLES, 32 * SHIP_SAMPLES);
  Material wingMetal = metal({170, 120, 235}, {70, 36, 130}, 3, 29);
  // The fins come before the wings, which overlap them between x = 8 and 9 and so lie on top.
  std::vector<Vec2> fin = {{9, 13.6f}, {3.5f, 8.8f}, {2, 9}, {3.5f, 13.8f}};
  paintShape(big, SHIP_SAMPLES, polygonShape(fin), wingMetal);
  paintShape(big, SHIP_SAMPLES, polygonShape(flipY(fin)), wingMetal);
  // The tips, at x = 20.5 to 22.5, lie ahead of the root, at 8 to 14.5; this is what sweeps the
  // wing forward.
  std::vector<Vec2> wing = {{14.5f, 13.6f}, {22.5f, 3.4f}, {20.5f, 2.8f}, {8, 13.6f}};
  paintShape(big, SHIP_SAMPLES, polygonShape(wing), wingMetal);
  paintShape(big, SHIP_SAMPLES, polygonShape(flipY(wing)), wingMetal);
  // The element type is spelled out because a range-for cannot deduce it from bare nested braces.
  for (Vec2 tip : {Vec2{21.3f, 3.4f}, Vec2{21.3f, 28.6f}})
    paintShape(big, SHIP_SAMPLES, circleShape(tip.x, tip.y, 1.3f), glass({150, 240, 255}));
  std::vector<Vec2> line = {{13, 12.6f}, {20, 4.6f}, {19.2f, 4.4f}, {11.6f, 12.6f}};
  paintFlat(big, SHIP_SAMPLES, polygonShape(line), {220, 200, 255}, 0.85f);
  paintFlat(big, SHIP_SAMPLES, polygonShape(flipY(line)), {220, 200, 255}, 0.85f);
  std::vector<Vec2> hull = {{29.5f, 16}, {25, 13.6f}, {16, 12.3f}, {7, 13}, {3.5f, 16}};
  paintShape(big, SHIP_SAMPLES, polygonShape(mirrored(hull)),
             metal({196, 160, 245}, {80, 44, 150}, 12.3f, 19.7f));
  paintSeam(big, {10, 13}, {10, 19}, {50, 22, 90});
  paintSeam(big, {26, 14.2f}, {26, 17.8f}, {50, 22, 90});
  paintShape(big, SHIP_SAMPLES, ellipseShape(19.5f, 16, 4, 2.1f), glass({226, 160, 255}));
  paintShape(big, SHIP_SAMPLES, boxShape(1.8f, 14.2f, 4.4f, 17.8f, 0.6f), flat({70, 56, 96}));
  paintExhaust(big, boxShape(1, 14.9f, 1.9f, 17.1f), {200, 230, 255}, {90, 80, 220});
  return reduceWithOutline(big, SHIP_SAMPLES, {20, 8, 40});
}

// Juggernaut: a heavy gunship in bronze and orange: a broad armoured hull,
// side pods and two big engines.
Image juggernaut() {
  Image big(32 * SHIP_SAMPLES, 32 * SHIP_SAMPLES);
  Material armour = metal({236, 170, 90}, {120, 66, 26}, 3, 29);
  // Each pass paints a whole pod: body, seams, gun, engine block, then exhaust. The hull follows
  // the loop and laps over the pods' inner edges, at 6 + 3.2 = 9.2 on the upper side.
  for (float y : {6, 26}) {
    paintShape(big, SHIP_SAMPLES, boxShape(5, y - 3.2f, 23, y + 3.2f, 2.6f), armour);
    paintSeam(big, {10, y - 2.6f}, {10, y + 2.6f}, {80, 40, 14});
    paintSeam(big, {16, y - 2.6f}, {16, y + 2.6f}, {80, 40, 14});
    paintFlat(big, SHIP_SAMPLES, boxShape(22, y - 1, 26.5f, y + 1), {70, 60, 56});
    paintShape(big, SHIP_SAMPLES, boxShape(1.8f, y - 2.4f, 5.5f, y + 2.4f, 0.8f),
               flat({84, 66, 54}));
    paintExhaust(big, boxShape(0.8f, y - 1.6f, 1.8f, y + 1.6f), {255, 214, 110}, {210, 80, 20});
  }
  std::vector<Vec2> hull = {{29.5f, 16}, {28.5f, 12.2f}, {24, 9.5f}, {10, 9},
                            {5, 10.5f},  {3.5f, 13},     {3.5f, 16}};
  paintShape(big, SHIP_SAMPLES, polygonShape(mirrored(hull)),
             metal({246, 190, 110}, {130, 72, 30}, 9, 23));
  // A raised plate on top of the hull; its own shorter gradient sets it apart from the metal
  // beneath.
  paintShape(big, SHIP_SAMPLES, boxShape(8, 11.5f, 20, 20.5f, 1.5f),
             metal({224, 150, 70}, {140, 80, 30}, 11.5f, 20.5f));
  paintSeam(big, {14, 11.5f}, {14, 20.5f}, {90, 46, 16});
  paintSeam(big, {8, 16}, {20, 16}, {90, 46, 16});
  // Four rivets, one near each corner of the plate but outside it, since the plate spans x = 8 to
  // 20.
  for (float y : {10.2f, 21.8f})
    for (float x : {6.5f, 21.5f})
      paintShape(big, SHIP_SAMPLES, circleShape(x, y, 0.7f), flat({250, 220, 170}, 0.6f));
  paintShape(big, SHIP_SAMPLES, boxShape(23, 14.4f, 27.5f, 17.6f, 1.4f), glass({120, 220, 210}));
  return reduceWithOutline(big, SHIP_SAMPLES, {40, 20, 6});
}

// Doubleheader: two slim teal hulls side by side with their own noses,
// joined by a wing that carries the cockpit pod.
Image doubleheader() {
  Image big(32 * SHIP_SAMPLES, 32 * SHIP_SAMPLES);
  Material wingMetal = metal({90, 200, 190}, {24, 96, 100}, 8, 24);
  // Already a full outline, symmetric about y = 16, so it is not mirrored. Its wide rear corners,
  // at y = 10 and 22, end up under the hulls painted next.
  std::vector<Vec2> bridge = {{21, 13}, {21, 19}, {8, 22}, {5, 16}, {8, 10}};
  paintShape(big, SHIP_SAMPLES, polygonShape(bridge), wingMetal);
  for (float y : {8.5f, 23.5f}) {
    // Each hull is symmetric about its own y, not about 16, so `mirrored` cannot build it and both
    // sides are written out.
    std::vector<Vec2> hull = {{30.5f, y}, {26, y - 2.3f},   {12, y - 2.8f}, {4.5f, y - 2.6f},
                              {3.2f, y},  {4.5f, y + 2.6f}, {12, y + 2.8f}, {26, y + 2.3f}};
    paintShape(big, SHIP_SAMPLES, polygonShape(hull),
               metal({150, 240, 226}, {30, 120, 116}, y - 2.8f, y + 2.8f));
    paintFlat(big, SHIP_SAMPLES,
              polygonShape({{30.5f, y}, {28, y - 1.2f}, {27.4f, y}, {28, y + 1.2f}}), {30, 70, 80});
    paintSeam(big, {10, y - 2.6f}, {10, y + 2.6f}, {16, 70, 70});
    paintSeam(big, {20, y - 2.6f}, {20, y + 2.6f}, {16, 70, 70});
    paintFlat(big, SHIP_SAMPLES, boxShape(13, y - 0.5f, 19, y + 0.5f), {240, 250, 220}, 0.7f);
    paintShape(big, SHIP_SAMPLES, boxShape(1.8f, y - 1.6f, 4.2f, y + 1.6f, 0.6f),
               flat({50, 70, 76}));
    paintExhaust(big, boxShape(1, y - 1, 1.8f, y + 1), {200, 255, 240}, {40, 160, 200});
  }
  // The pod spans y = 13.2 to 18.8 and so stays clear of the hulls, whose inner edges are at 11.3
  // and 20.7.
  paintShape(big, SHIP_SAMPLES, ellipseShape(14.5f, 16, 5.5f, 2.8f),
             metal({160, 236, 220}, {40, 130, 120}, 13, 19));
  paintShape(big, SHIP_SAMPLES, ellipseShape(16, 16, 3.2f, 1.7f), glass({250, 220, 120}));
  return reduceWithOutline(big, SHIP_SAMPLES, {6, 30, 32});
}

// A missile pointing +x, laid out on the pixel grid of its small sprite:
// body, nose cone, two fins, the nozzle and a spark of exhaust.
struct MissileLook {
  // Sprite size in output pixels; the proportions of the missile follow from it.
  int w, h;
  Colour body, nose, fins;
};

Image missile(const MissileLook& look) {
  // Float divisors matter here: a height of 6 gives a half thickness of 1.5, where integers would
  // give 1.
  const float cy = look.h / 2.0f, half = look.h / 4.0f;
  // Fractions of the width let one layout serve both sizes. A width of 16 puts the tail at 3.04,
  // the nose base at 10.88 and the tip at 15.5; a width of 12 gives 2.28, 8.16 and 11.5.
  const float tail = look.w * 0.19f, noseStart = look.w * 0.68f, tip = look.w - 0.5f;
  Image big(look.w * SHIP_SAMPLES, look.h * SHIP_SAMPLES);
  std::vector<Vec2> fin = {{tail + look.w * 0.26f, cy - half},
                           {tail + look.w * 0.06f, 0.2f},
                           {tail - look.w * 0.04f, 0.2f},
                           {tail, cy - half}};
  paintShape(big, SHIP_SAMPLES, polygonShape(fin), metal(look.fins, look.fins * 0.6f, 0, cy));
  // Reflects the fin in place about the missile's own middle, so 0.2 becomes 7.8 at height 8;
  // `flipY` would reflect about 16. The upper fin must be painted before this.
  for (Vec2& p : fin) p.y = 2 * cy - p.y;
  paintShape(big, SHIP_SAMPLES, polygonShape(fin),
             metal(look.fins * 0.85f, look.fins * 0.5f, cy, float(look.h)));
  // Runs 0.3 pixels past the nose base, so the cone painted next overlaps it and leaves no gap.
  paintShape(big, SHIP_SAMPLES, boxShape(tail, cy - half, noseStart + 0.3f, cy + half, half * 0.6f),
             metal(look.body, look.body * 0.5f, cy - half, cy + half));
  paintShape(big, SHIP_SAMPLES,
             polygonShape({{tip, cy}, {noseStart, cy - half}, {noseStart, cy + half}}),
             metal(look.nose, look.nose * 0.5f, cy - half, cy + half));
  paintFlat(big, SHIP_SAMPLES, boxShape(tail - 1, cy - half * 0.75f, tail, cy + half * 0.75f),
            {60, 60, 68});
  // Nozzle and spark have fixed lengths, 2.2 pixels together, and must fit behind the tail. At
  // width 12 the spark starts at 2.28 - 2.2 = 0.08; a narrower sprite would cut it off.
  paintFlat(big, SHIP_SAMPLES, boxShape(tail - 2.2f, cy - half * 0.5f, tail - 1, cy + half * 0.5f),
            {255, 200, 90});
  // Unlike the ships, which pass a rim colour to their reduction, the missiles are given none.
  return downsample(big, SHIP_SAMPLES);
}

// The cells' missile, the size of the ship's: a barbed, glowing seed pod of
// the enemy's colours (the player's shots are white, cyan and green), hot
// orange at the tip, deep red barbs, a yellow-orange spark behind.
Image cellMissile() {
  const int w = 16, h = 8;
  const float cy = h / 2.0f;
  Image big(w * SHIP_SAMPLES, h * SHIP_SAMPLES);
  // Two pairs of barbs, their points half a pixel behind their roots so they sweep back. The
  // roots, one pixel from the middle line, are covered by the body painted afterwards.
  for (float x : {4.5f, 8.0f}) {
    paintShape(big, SHIP_SAMPLES, polygonShape({{x + 2.5f, cy - 1}, {x - 0.5f, 0.2f}, {x, cy - 1}}),
               metal({170, 30, 20}, {90, 10, 10}, 0, cy));
    paintShape(big, SHIP_SAMPLES,
               polygonShape({{x + 2.5f, cy + 1}, {x - 0.5f, h - 0.2f}, {x, cy + 1}}),
               metal({150, 26, 18}, {80, 8, 8}, cy, float(h)));
  }
  paintShape(big, SHIP_SAMPLES, ellipseShape(8.2f, cy, 5.6f, 2.3f),
             metal({226, 70, 30}, {110, 16, 12}, cy - 2.3f, cy + 2.3f));
  paintShape(big, SHIP_SAMPLES, polygonShape({{15.5f, cy}, {12.0f, cy - 1.6f}, {12.0f, cy + 1.6f}}),
             metal({255, 176, 60}, {200, 80, 20}, cy - 1.6f, cy + 1.6f));
  paintFlat(big, SHIP_SAMPLES, ellipseShape(9.5f, cy - 0.6f, 2.6f, 0.6f), {255, 200, 110}, 0.8f);
  // Ends at x = 2.6, exactly where the body begins (8.2 - 5.6), so the spark touches it.
  paintFlat(big, SHIP_SAMPLES, boxShape(0.8f, cy - 1, 2.6f, cy + 1), {255, 210, 80});
  return downsample(big, SHIP_SAMPLES);
}

}  // namespace

bool writeShips(const std::string& dir) {
  // The chain stops at the first picture that fails to save: later ones are neither painted nor
  // written, and files already saved stay in the directory.
  return savePicture(dir + "/ship1.bmp", verevov()) &&
         savePicture(dir + "/ship2.bmp", crimsonWing()) &&
         savePicture(dir + "/ship3.bmp", indigoAvenger()) &&
         savePicture(dir + "/ship4.bmp", juggernaut()) &&
         savePicture(dir + "/ship5.bmp", doubleheader()) &&
         savePicture(dir + "/missile.bmp",
                     missile({16, 8, {240, 240, 244}, {70, 200, 250}, {50, 130, 200}})) &&
         savePicture(dir + "/missile2.bmp",
                     missile({12, 6, {210, 250, 236}, {60, 230, 200}, {70, 160, 150}})) &&
         savePicture(dir + "/cellmissile.bmp", cellMissile());
}
