// The keyboard's keys and the gamepad table driving the input record (sticks,
// dead zone, triggers, buttons, shoulder steps, aim, menu stepping) with no
// device, and the focus: a lost focus pauses a game once and the record's
// clock stands still away.
#include <gtest/gtest.h>

#include "app/focus.h"
#include "app/gamepad.h"
#include "app/read_input.h"
#include "app/tick.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "front/screens.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/story_world.h"

namespace {

PadState centred() {
  PadState pad = {};
  pad.connected = true;
  pad.axis[2] = pad.axis[5] = -128;  // triggers at rest
  return pad;
}

InputRecord mouseAt(int x, int y) {
  InputRecord input = {};
  input.pointerX = x;
  input.pointerY = y;
  return input;
}

const PadScene inPlay = {false, true, 300, 200, nullptr};

// The one map from keys to the record's bits: recordings, golden games and
// tests all hold InputKey bits, so this is where W A S D become the arrows.
TEST(Keyboard, EachKeyGivesItsBitOfTheRecord) {
  const struct {
    int scancode;
    uint32_t bit;
  } keys[] = {
      // scancode  InputKey bit
      {KEY_UP, INPUT_UP},       {KEY_W, INPUT_UP},       {KEY_DOWN, INPUT_DOWN},
      {KEY_S, INPUT_DOWN},      {KEY_LEFT, INPUT_LEFT},  {KEY_A, INPUT_LEFT},
      {KEY_RIGHT, INPUT_RIGHT}, {KEY_D, INPUT_RIGHT},    {KEY_1, INPUT_WEAPON_1},
      {KEY_2, INPUT_WEAPON_2},  {KEY_3, INPUT_WEAPON_3}, {KEY_4, INPUT_WEAPON_4},
      {KEY_5, INPUT_WEAPON_5},  {KEY_ESC, INPUT_ESCAPE}, {KEY_ENTER, INPUT_ENTER},
      {KEY_SPACE, 0},           {KEY_6, 0},
  };
  EXPECT_EQ(readInput().keys & ~INPUT_FOCUS_LOST, 0u);
  for (const auto& k : keys) {
    key[k.scancode] = 1;
    EXPECT_EQ(readInput().keys & ~INPUT_FOCUS_LOST, k.bit) << "scancode " << k.scancode;
    key[k.scancode] = 0;
  }
}

TEST(Gamepad, SticksPadAndButtonsHoldTheirBitsPastTheDeadZone) {
  struct Case {
    const char* name;
    int axis, position, button;
    uint32_t keys;
    uint8_t buttons;
  };
  const Case cases[] = {
      {"left stick left", 0, -128, -1, INPUT_LEFT, 0},
      {"left stick right", 0, 100, -1, INPUT_RIGHT, 0},
      {"left stick up", 1, -60, -1, INPUT_UP, 0},
      {"left stick down", 1, 128, -1, INPUT_DOWN, 0},
      {"inside the dead zone", 0, -PAD_DEAD_ZONE, -1, 0, 0},
      {"pad left", 6, -128, -1, INPUT_LEFT, 0},
      {"pad down", 7, 128, -1, INPUT_DOWN, 0},
      {"right trigger", 5, 128, -1, 0, BUTTON_FIRE},
      {"left trigger half way", 2, 0, -1, 0, 0},
      {"A", -1, 0, 0, 0, BUTTON_FIRE},
      {"Start", -1, 0, 7, INPUT_ESCAPE, 0},
      {"B does nothing", -1, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    PadState pad = centred();
    if (c.axis >= 0) pad.axis[c.axis] = c.position;
    if (c.button >= 0) pad.button[c.button] = true;
    PadMemory memory = {};
    InputRecord input = mouseAt(50, 60);
    input.keys = INPUT_WEAPON_2;  // the keyboard's bits stay
    applyPad(pad, memory, inPlay, false, input);
    EXPECT_EQ(input.keys, c.keys | INPUT_WEAPON_2) << c.name;
    EXPECT_EQ(input.buttons, c.buttons) << c.name;
    EXPECT_EQ(input.pointerX, 50) << c.name;  // no aim asked for
  }
}

TEST(Gamepad, ShouldersStepTheWheelOncePerPress) {
  PadMemory memory = {};
  auto tick = [&](bool left, bool right, int mouseWheel) {
    PadState pad = centred();
    pad.button[4] = left;
    pad.button[5] = right;
    InputRecord input = mouseAt(0, 0);
    input.wheel = mouseWheel;
    applyPad(pad, memory, inPlay, false, input);
    return input.wheel;
  };
  EXPECT_EQ(tick(false, true, 0), 1);
  EXPECT_EQ(tick(false, true, 0), 1);  // held: no more steps
  EXPECT_EQ(tick(false, false, 0), 1);
  EXPECT_EQ(tick(false, true, 3), 5);  // added to the mouse's wheel
  EXPECT_EQ(tick(true, false, 3), 4);
  // Unplugged: the steps taken stay, so the weapon does not jump back.
  InputRecord input = mouseAt(0, 0);
  applyPad(PadState{}, memory, inPlay, false, input);
  EXPECT_EQ(input.wheel, 1);
  EXPECT_EQ(input.keys, 0u);
}

TEST(Gamepad, RightStickAimsOnACircleRoundTheShipUntilTheMouseMoves) {
  PadMemory memory = {};
  PadState pad = centred();
  pad.axis[3] = 128;  // right
  InputRecord input = mouseAt(10, 10);
  applyPad(pad, memory, inPlay, false, input);
  EXPECT_EQ(input.pointerX, 300 + PAD_AIM_RADIUS);
  EXPECT_EQ(input.pointerY, 200);
  pad.axis[3] = -90;
  pad.axis[4] = -90;  // up and left
  input = mouseAt(10, 10);
  applyPad(pad, memory, inPlay, false, input);
  EXPECT_EQ(input.pointerX, 300 - 71);
  EXPECT_EQ(input.pointerY, 200 - 71);
  // Let go: the aim stays on that side, following the ship.
  PadScene moved = inPlay;
  moved.shipX = 400;
  input = mouseAt(10, 10);
  applyPad(centred(), memory, moved, false, input);
  EXPECT_EQ(input.pointerX, 400 - 71);
  // The mouse moves: the pointer is the mouse's again.
  input = mouseAt(10, 12);
  applyPad(centred(), memory, moved, true, input);
  EXPECT_EQ(input.pointerX, 10);
  EXPECT_EQ(input.pointerY, 12);
  // A stick inside the dead zone does not aim.
  pad = centred();
  pad.axis[3] = 20;
  pad.axis[4] = 20;
  input = mouseAt(10, 12);
  applyPad(pad, memory, moved, false, input);
  EXPECT_EQ(input.pointerX, 10);
}

TEST(Gamepad, InMenusThePadStepsThePointerOverEnabledButtons) {
  StoryWorld arena;
  clearMenu();
  addButton(100, 100, 50, 20, "one", ACTION_CREDITS);
  addButton(100, 140, 50, 20, "off", ACTION_CREDITS)->disabled = 1;
  addButton(100, 180, 50, 20, "two", ACTION_EXIT);
  addLabel(300, 300, "label", 0);
  PadScene menu = {true, false, 0, 0, session.menuItems};
  PadMemory memory = {};
  auto tick = [&](int vertical) {
    PadState pad = centred();
    pad.axis[7] = vertical;
    InputRecord input = mouseAt(5, 5);
    applyPad(pad, memory, menu, false, input);
    return input.pointerY;
  };
  EXPECT_EQ(tick(128), 110);  // down: onto the first button
  EXPECT_EQ(tick(128), 110);  // held: waits before repeating
  EXPECT_EQ(tick(0), 110);
  EXPECT_EQ(tick(128), 190);  // past the greyed button
  EXPECT_EQ(tick(0), 190);
  EXPECT_EQ(tick(128), 110);  // round the end
  EXPECT_EQ(tick(0), 110);
  EXPECT_EQ(tick(-128), 190);  // up
  int y = 0;
  for (int t = 0; t < 24; t++) y = tick(-128);
  EXPECT_EQ(y, 110) << "a held direction repeats";
  clearMenu();
}

TEST(Focus, ClockLeavesOutTheTimeAwayAndTheLossIsTakenOnce) {
  FocusClock clock;
  EXPECT_EQ(focusedMs(clock, 1000), 1000u);
  noteFocusLost(clock, 1500);
  noteFocusLost(clock, 1600);  // a second report changes nothing
  EXPECT_EQ(focusedMs(clock, 4000), 1500u);
  EXPECT_TRUE(takeFocusLoss(clock));
  EXPECT_FALSE(takeFocusLoss(clock));
  noteFocusBack(clock, 5000);
  EXPECT_EQ(focusedMs(clock, 5000), 1500u);
  EXPECT_EQ(focusedMs(clock, 6000), 2500u);
  noteFocusLost(clock, 7000);
  noteFocusBack(clock, 7400);
  EXPECT_EQ(focusedMs(clock, 8000), 4100u);  // 3500 + 400 ms away
  EXPECT_TRUE(takeFocusLoss(clock));
}

// A survival game in play: the window loses the focus for 5 s. The game
// pauses on the next tick, with the menu over it, and the survival clock
// counts none of the time away; resumed, it runs on from where it stood.
TEST(Focus, LossPausesASurvivalGameAndItsClockStandsStill) {
  StoryWorld arena;
  world.survivalMode = true;
  startGame();
  ASSERT_EQ(world.screenMode, SCREEN_PLAYING);
  ASSERT_EQ(session.currentMenu, MENU_NONE);
  ASSERT_FALSE(world.paused);
  FocusClock focus;
  uint32_t now = 100000;
  world.lastClockMs = now;
  auto tick = [&](uint32_t ms) {
    now += ms;
    InputRecord input = {};
    if (takeFocusLoss(focus)) input.keys |= INPUT_FOCUS_LOST;
    input.clockMs = focusedMs(focus, now);
    logicTick(input);
  };
  for (int t = 0; t < 60; t++) tick(17);
  int before = world.survivalTimeMs;
  EXPECT_EQ(before, 60 * 17);
  noteFocusLost(focus, now + 5);
  tick(17);
  EXPECT_TRUE(world.paused);
  EXPECT_EQ(session.currentMenu, MENU_MAIN);
  for (int t = 0; t < 300; t++) tick(17);
  EXPECT_EQ(world.survivalTimeMs, before + 5);
  noteFocusBack(focus, now);
  for (int t = 0; t < 60; t++) tick(17);
  EXPECT_TRUE(world.paused) << "the focus coming back does not resume the game";
  resumeGame();
  for (int t = 0; t < 10; t++) tick(17);
  EXPECT_EQ(world.survivalTimeMs, before + 5 + 10 * 17);
  EXPECT_FALSE(world.paused);
}

TEST(Focus, BehindTheMenusALossChangesNothing) {
  StoryWorld arena;
  world.screenMode = SCREEN_NO_GAME;
  world.paused = true;
  openShipSelection();
  InputRecord input = {};
  input.keys = INPUT_FOCUS_LOST;
  logicTick(input);
  EXPECT_EQ(session.currentMenu, MENU_SHIP_SELECTION);
  clearMenu();
}

}  // namespace
