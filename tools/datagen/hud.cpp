// Pictures of the in-game display: the five weapon icons (34 x 30, shown at
// the left of the black top bar), the frame of the charge gauge and the
// small bomb of the bomb row.
#include <cmath>
#include <string>
#include <vector>

#include "noise.h"
#include "pictures.h"
#include "shapes.h"

namespace {

const int HUD_SAMPLES = 8;  // samples per pixel along each axis
const int iconW = 34, iconH = 30;

Material shiny(Colour light, Colour dark, float top, float bottom, float bevel = 1.4f) {
  Material m;
  m.bevel = bevel;
  m.diffuse = 0.65f;
  m.specular = 0.45f;
  m.shininess = 22;
  m.colourAt = [=](float, float y) {
    return mix(light, dark, clamp01((y - top) / (bottom - top)));
  };
  return m;
}

// A glow that fades into the black bar: opaque, from `hot` to near black.
void paintGlow(Image& big, Sdf shape, Colour hot, float radius) {
  paintHalo(big, HUD_SAMPLES, shape, hot, hot * 0.12f, radius);
}

// Blaster: a green-cyan plasma bolt racing right, with its trail.
Image blasterIcon() {
  Image big(iconW * HUD_SAMPLES, iconH * HUD_SAMPLES);
  const Colour energy{0, 255, 170};
  Sdf trail = [](float x, float y) {
    float t = std::clamp((x - 3) / 20, 0.0f, 1.0f);  // thicker towards the head
    return std::max(std::fabs(y - 16) - (0.6f + 2.6f * t), std::max(3 - x, x - 24));
  };
  paintGlow(big, trail, energy * 0.7f, 3);
  paintFlat(big, HUD_SAMPLES, trail, {120, 255, 210});
  Sdf head = ellipseShape(24, 16, 7, 5);
  paintGlow(big, head, energy, 4);
  paintFlat(big, HUD_SAMPLES, head, {90, 255, 200});
  paintFlat(big, HUD_SAMPLES, ellipseShape(25, 16, 4.6f, 3.2f), {200, 255, 235});
  paintFlat(big, HUD_SAMPLES, ellipseShape(25.5f, 15.6f, 2.4f, 1.6f), {255, 255, 255});
  for (float y : {10.5f, 21.5f})
    paintFlat(big, HUD_SAMPLES, capsuleShape({8, y}, {15, y}, 0.5f), {80, 230, 170});
  return downsample(big, HUD_SAMPLES);
}

// Machine guns: two gun barrels with muzzle flashes and bullets in flight.
Image gunsIcon() {
  Image big(iconW * HUD_SAMPLES, iconH * HUD_SAMPLES);
  for (float y : {10.5f, 21.0f}) {
    Sdf flash = [y](float x, float py) {
      float dx = x - 27, dy = py - y;
      float a = std::atan2(dy, dx), r = std::hypot(dx, dy);
      float spikes = 2.2f + 2.6f * std::pow(std::fabs(std::cos(a * 2)), 6.0f);
      return r - spikes;
    };
    paintGlow(big, flash, {255, 200, 60}, 2.5f);
    paintFlat(big, HUD_SAMPLES, flash, {255, 240, 150});
    paintFlat(big, HUD_SAMPLES, circleShape(27, y, 1.4f), {255, 255, 240});
    paintShape(big, HUD_SAMPLES, boxShape(9, y - 1.6f, 25, y + 1.6f, 0.8f),
               shiny({220, 222, 230}, {90, 94, 106}, y - 1.6f, y + 1.6f));
    for (float x : {12.0f, 16.0f, 20.0f})
      paintFlat(big, HUD_SAMPLES, boxShape(x, y - 1.6f, x + 0.8f, y + 1.6f), {70, 72, 84});
    paintShape(big, HUD_SAMPLES, boxShape(2, y - 3, 10, y + 3, 1.2f),
               shiny({170, 172, 182}, {70, 72, 84}, y - 3, y + 3));
  }
  paintShape(big, HUD_SAMPLES, boxShape(4, 10, 8, 21.5f),
             shiny({150, 150, 160}, {60, 60, 70}, 10, 21.5f));
  return reduceWithOutline(big, HUD_SAMPLES, {20, 20, 24});
}

// Missiles: two rockets climbing to the right on flame and smoke.
Image missilesIcon() {
  Image big(iconW * HUD_SAMPLES, iconH * HUD_SAMPLES);
  struct Rocket {
    Vec2 tip;
    float length;
  };
  const Rocket rockets[] = {{{31, 7}, 17}, {{26, 19}, 15}};
  const float angle = -0.5f;  // climbing
  const float cx = std::cos(angle), cy = std::sin(angle);
  for (const Rocket& r : rockets) {
    Vec2 tail{r.tip.x - cx * r.length, r.tip.y - cy * r.length};
    Vec2 smoke{tail.x - cx * 9, tail.y - cy * 9};
    paintFlat(big, HUD_SAMPLES, capsuleShape(tail, smoke, 1.6f), {130, 130, 130}, 0.9f);
    Sdf flame = capsuleShape(tail, {tail.x - cx * 4.5f, tail.y - cy * 4.5f}, 1.6f);
    paintGlow(big, flame, {255, 160, 30}, 2);
    paintFlat(big, HUD_SAMPLES, flame, {255, 236, 140});
    float nx = -cy, ny = cx;  // across the body
    auto at = [&](float along, float side) {
      return Vec2{tail.x + cx * along + nx * side, tail.y + cy * along + ny * side};
    };
    paintShape(big, HUD_SAMPLES,
               polygonShape({at(0, -4.2f), at(4, -1.6f), at(4, 1.6f), at(0, 4.2f)}),
               shiny({120, 120, 130}, {50, 50, 60}, tail.y - 4, tail.y + 4, 0.8f));
    paintShape(big, HUD_SAMPLES, capsuleShape(at(1, 0), at(r.length - 4, 0), 1.9f),
               shiny({250, 250, 150}, {170, 160, 20}, r.tip.y - 3, tail.y + 3));
    paintShape(big, HUD_SAMPLES,
               polygonShape({r.tip, at(r.length - 5, -1.9f), at(r.length - 5, 1.9f)}),
               shiny({255, 110, 80}, {170, 30, 20}, r.tip.y - 2, r.tip.y + 5, 0.8f));
  }
  return reduceWithOutline(big, HUD_SAMPLES, {30, 26, 0});
}

// Laser: an emitter firing a straight red beam with a white-hot core.
Image laserIcon() {
  Image big(iconW * HUD_SAMPLES, iconH * HUD_SAMPLES);
  Sdf beam = boxShape(10, 14.6f, 33.5f, 17.4f);
  paintGlow(big, beam, {255, 40, 30}, 4.5f);
  paintFlat(big, HUD_SAMPLES, beam, {255, 90, 70});
  paintFlat(big, HUD_SAMPLES, boxShape(10, 15.4f, 33.5f, 16.6f), {255, 235, 225});
  Sdf flare = [](float x, float y) {
    float dx = x - 11, dy = y - 16;
    return std::min(std::fabs(dy) - 0.5f + std::fabs(dx) * 0.08f,
                    std::fabs(dx) - 0.5f + std::fabs(dy) * 0.12f);
  };
  paintFlat(big, HUD_SAMPLES, intersect(flare, circleShape(11, 16, 8)), {255, 220, 210});
  paintShape(big, HUD_SAMPLES, boxShape(1.5f, 10, 9, 22, 1.6f),
             shiny({200, 200, 210}, {70, 70, 84}, 10, 22));
  paintShape(big, HUD_SAMPLES, boxShape(8, 12.5f, 11, 19.5f, 0.8f),
             shiny({150, 150, 160}, {60, 60, 70}, 12.5f, 19.5f));
  paintFlat(big, HUD_SAMPLES, circleShape(11, 16, 2.2f), {255, 255, 255});
  for (float x : {3.5f, 5.5f})
    paintFlat(big, HUD_SAMPLES, boxShape(x, 11.5f, x + 0.8f, 20.5f), {80, 80, 96});
  return reduceWithOutline(big, HUD_SAMPLES, {30, 6, 6});
}

// A six-armed ice crystal.
Sdf snowflake(float cx, float cy, float r, float w) {
  return [=](float x, float y) {
    float best = 1e9f;
    for (int k = 0; k < 6; k++) {
      float a = k * 3.14159265f / 3;
      Vec2 tip{cx + r * std::cos(a), cy + r * std::sin(a)};
      best = std::min(best, sdSegment(x, y, {cx, cy}, tip) - w);
      Vec2 mid{cx + 0.6f * r * std::cos(a), cy + 0.6f * r * std::sin(a)};
      for (float side : {-0.7f, 0.7f}) {
        Vec2 twig{mid.x + 0.35f * r * std::cos(a + side), mid.y + 0.35f * r * std::sin(a + side)};
        best = std::min(best, sdSegment(x, y, mid, twig) - w * 0.8f);
      }
    }
    return best;
  };
}

// Freeze bomb: an icy sphere with a snowflake on it, frost sparkling round.
Image freezeBombIcon() {
  Image big(iconW * HUD_SAMPLES, iconH * HUD_SAMPLES);
  Sdf sphere = circleShape(17, 16, 9.5f);
  paintGlow(big, sphere, {60, 200, 255}, 4);
  Material ice;
  ice.bevel = 6;
  ice.diffuse = 0.8f;
  ice.specular = 0.8f;
  ice.shininess = 24;
  ice.colourAt = [](float x, float y) {
    return mix({170, 236, 255}, {20, 110, 200}, clamp01((x + y - 20) / 22));
  };
  paintShape(big, HUD_SAMPLES, sphere, ice);
  paintShape(big, HUD_SAMPLES, boxShape(14.5f, 4.2f, 19.5f, 7.5f, 0.8f),
             shiny({220, 230, 240}, {90, 100, 120}, 4, 7.5f));
  paintFlat(big, HUD_SAMPLES, snowflake(17, 17, 6, 0.55f), {255, 255, 255}, 0.95f);
  for (Vec2 p : {Vec2{4, 7}, Vec2{30, 8}, Vec2{5, 25}, Vec2{30, 24}})
    paintFlat(big, HUD_SAMPLES, snowflake(p.x, p.y, 2.6f, 0.35f), {200, 240, 255});
  return reduceWithOutline(big, HUD_SAMPLES, {4, 24, 44});
}

// The gauge's frame: a metal battery outline with a terminal on the right
// and a see-through inside where the glowing charge shows.
Image battery() {
  const int w = 88, h = 20;
  Image big(w * HUD_SAMPLES, h * HUD_SAMPLES);
  Sdf outer = boxShape(0.5f, 0.5f, 83.5f, 19.5f, 3);
  Sdf inner = boxShape(3, 3, 81, 17, 1.5f);
  Material steel = shiny({230, 234, 240}, {90, 96, 110}, 0, 20, 1.2f);
  paintShape(big, HUD_SAMPLES, subtract(outer, inner), steel);
  paintShape(big, HUD_SAMPLES, boxShape(83, 5.5f, 87.5f, 14.5f, 1.2f),
             shiny({250, 220, 140}, {150, 110, 40}, 5.5f, 14.5f, 1));
  // Notches every quarter along the top and bottom edges.
  for (int k = 1; k < 4; k++) {
    float x = 3 + k * 78 / 4.0f;
    paintFlat(big, HUD_SAMPLES, boxShape(x - 0.5f, 0.6f, x + 0.5f, 2.6f), {70, 74, 86});
    paintFlat(big, HUD_SAMPLES, boxShape(x - 0.5f, 17.4f, x + 0.5f, 19.4f), {70, 74, 86});
  }
  return reduceWithOutline(big, HUD_SAMPLES, {16, 18, 24});
}

// The bomb of the bomb row: a dark round bomb with a cap, a short fuse and
// a spark; the display lays a cold or a fiery glow under it.
Image smallBomb() {
  const int w = 20, h = 18;
  Image big(w * HUD_SAMPLES, h * HUD_SAMPLES);
  Material body;
  body.bevel = 5;
  body.diffuse = 0.85f;
  body.specular = 0.8f;
  body.shininess = 20;
  body.colourAt = [](float x, float y) {
    return mix({120, 130, 150}, {34, 38, 50}, clamp01((x + y - 12) / 16));
  };
  paintShape(big, HUD_SAMPLES, circleShape(9.5f, 10.5f, 6.3f), body);
  paintShape(big, HUD_SAMPLES, boxShape(11.2f, 2.6f, 15, 5.6f, 0.7f),
             shiny({200, 204, 214}, {80, 84, 96}, 2.6f, 5.6f, 0.8f));
  paintFlat(big, HUD_SAMPLES, capsuleShape({14.6f, 3}, {16.4f, 1.8f}, 0.5f), {170, 140, 100});
  paintFlat(big, HUD_SAMPLES, circleShape(17, 1.6f, 1.3f), {255, 220, 100});
  paintFlat(big, HUD_SAMPLES, circleShape(17, 1.6f, 0.6f), {255, 255, 230});
  return reduceWithOutline(big, HUD_SAMPLES, {10, 12, 18});
}

}  // namespace

bool writeHudPictures(const std::string& dir) {
  return savePicture(dir + "/icon_blaster.bmp", blasterIcon()) &&
         savePicture(dir + "/icon_mgs.bmp", gunsIcon()) &&
         savePicture(dir + "/icon_missiles.bmp", missilesIcon()) &&
         savePicture(dir + "/icon_laser.bmp", laserIcon()) &&
         savePicture(dir + "/icon_fbomb.bmp", freezeBombIcon()) &&
         savePicture(dir + "/battery.bmp", battery()) &&
         savePicture(dir + "/icon_fbomb2.bmp", smallBomb());
}
