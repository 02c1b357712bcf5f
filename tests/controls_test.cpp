// The player's controls: the defaults, the binding lines of settings.cfg
// (read, written, and a damaged or unknown line falling back with one line on
// the terminal), binding a cell and the conflicts it can make, and the
// keyboard and mouse read into the tick's record through the bindings.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "app/read_input.h"
#include "base/controls.h"
#include "base/input.h"
#include "base/settings.h"
#include "support/scratch_folder.h"
#include "support/test_world.h"

namespace {

class Controls : public ::testing::Test {
 protected:
  void SetUp() override { restoreDefaultControls(); }
  void TearDown() override {
    restoreDefaultControls();
    controlCapture.action = -1;
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    mouse_b = 0;
  }
};

TEST_F(Controls, DefaultsAreArrowsAndWASDBoth) {
  const int expected[][2] = {{KEY_UP, KEY_W}, {KEY_DOWN, KEY_S}, {KEY_LEFT, KEY_A}, {KEY_RIGHT, KEY_D}};
  for (int a = CONTROL_UP; a <= CONTROL_RIGHT; a++) {
    EXPECT_EQ(controlBindings[a].keys[0], expected[a][0]) << controlName(a);
    EXPECT_EQ(controlBindings[a].keys[1], expected[a][1]) << controlName(a);
  }
  EXPECT_EQ(controlBindings[CONTROL_FIRE].mouseButton, 1);
  EXPECT_EQ(controlBindings[CONTROL_NEXT_WEAPON].mouseButton, 2);
  EXPECT_EQ(controlBindings[CONTROL_MENU].keys[0], KEY_ESC);
  for (int a = 0; a < CONTROL_COUNT; a++) EXPECT_FALSE(controlConflicts(a)) << controlName(a);
}

TEST_F(Controls, BindingLinesReadBackWhatWasWritten) {
  bindControl(CONTROL_UP, SLOT_KEY_1, KEY_I);
  bindControl(CONTROL_FIRE, SLOT_PAD, 3);
  bindControl(CONTROL_MENU, SLOT_MOUSE, 3);
  std::string text = controlsText();
  ControlBinding up = controlBindings[CONTROL_UP], menu = controlBindings[CONTROL_MENU];
  restoreDefaultControls();
  int lines = 0;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = text.substr(at, end - at);
    if (line.rfind("Control", 0) != 0) continue;
    EXPECT_TRUE(readControlLine(line.c_str())) << line;
    lines++;
  }
  EXPECT_EQ(lines, CONTROL_COUNT);
  EXPECT_EQ(controlBindings[CONTROL_UP].keys[0], up.keys[0]);
  EXPECT_EQ(controlBindings[CONTROL_UP].keys[1], KEY_W);
  EXPECT_EQ(controlBindings[CONTROL_FIRE].padButton, 3);
  EXPECT_EQ(controlBindings[CONTROL_MENU].mouseButton, menu.mouseButton);
  EXPECT_FALSE(readControlLine("Difficulty=3"));
  EXPECT_FALSE(readControlLine("AbsoluteControl=1"));
}

// Each bad line leaves its action at the default and says so in one line.
TEST_F(Controls, DamagedOrUnknownLinesFallBackWithOneLine) {
  const char* lines[] = {
      "ControlUp=9 23 0",        // a number missing
      "ControlUp=9 23 0 0 7",    // one too many
      "ControlUp=9 x 0 0",       // not a number
      "ControlUp=300 23 0 0",    // no such key
      "ControlUp=-1 23 0 0",
      "ControlUp=9 23 4 0",      // no such mouse button
      "ControlUp=9 23 0 13",     // no such pad button
      "ControlUp",               // no value
      "ControlJump=9 0 0 0",     // no such action
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    bindControl(CONTROL_UP, SLOT_KEY_1, KEY_Q);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(readControlLine(line));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(line), std::string::npos) << said;
    bool unknown = std::string(line).rfind("ControlJump", 0) == 0;
    EXPECT_EQ(controlBindings[CONTROL_UP].keys[0], unknown ? KEY_Q : KEY_UP);
  }
}

// Through settings.cfg: the group comes after the other settings, and a
// damaged line among good ones spoils only its own action.
TEST_F(Controls, SettingsFileKeepsTheBindingsInAGroupOfTheirOwn) {
  ScratchWorkingDirectory scratch("qb_controls");
  ASSERT_TRUE(scratch.entered);
  loadSettings();
  bindControl(CONTROL_MENU, SLOT_KEY_1, KEY_M);
  saveSettings();
  std::string text = fileText("settings.cfg");
  EXPECT_GT(text.find("ControlMenu=13 0 0 8\n"), text.find("FrameLimit="));
  restoreDefaultControls();
  loadSettings();
  EXPECT_EQ(controlBindings[CONTROL_MENU].keys[0], KEY_M);

  writeFileText("settings.cfg", "Difficulty=3\nControlMenu=13 0 0 8\nControlUp=zz\nControlDown=85 31 0 0\n");
  testing::internal::CaptureStderr();
  loadSettings();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(player.settings.difficulty, 3);
  EXPECT_EQ(controlBindings[CONTROL_MENU].keys[0], KEY_M);
  EXPECT_EQ(controlBindings[CONTROL_UP].keys[0], KEY_UP);
  EXPECT_EQ(controlBindings[CONTROL_DOWN].keys[1], KEY_4);
  // A file without the group (an older game's) gives the defaults.
  writeFileText("settings.cfg", "Difficulty=2\n");
  loadSettings();
  EXPECT_EQ(controlBindings[CONTROL_MENU].keys[0], KEY_ESC);
  player.settings.difficulty = 2;
}

TEST_F(Controls, BindingAKeyUsedElsewhereShowsAConflict) {
  bindControl(CONTROL_FIRE, SLOT_KEY_1, KEY_W);  // W is Up's second key
  EXPECT_TRUE(controlConflicts(CONTROL_FIRE));
  EXPECT_TRUE(controlConflicts(CONTROL_UP));
  EXPECT_FALSE(controlConflicts(CONTROL_DOWN));
  // The same key in both of one action's cells is one key.
  bindControl(CONTROL_UP, SLOT_KEY_1, KEY_W);
  EXPECT_EQ(controlBindings[CONTROL_UP].keys[0], KEY_W);
  EXPECT_EQ(controlBindings[CONTROL_UP].keys[1], 0);
  bindControl(CONTROL_UP, SLOT_KEY_1, 0);  // out of range for a key: ignored
  EXPECT_EQ(controlBindings[CONTROL_UP].keys[0], KEY_W);
  restoreDefaultControls();
  for (int a = 0; a < CONTROL_COUNT; a++) EXPECT_FALSE(controlConflicts(a));
}

// The program reads the keys and buttons the bindings name into the record:
// a rebound key drives its action, the key it replaced no longer does.
TEST_F(Controls, TheRecordFollowsTheBindings) {
  TestWorld world{32};
  bindControl(CONTROL_UP, SLOT_KEY_1, KEY_I);
  bindControl(CONTROL_FIRE, SLOT_MOUSE, 2);
  bindControl(CONTROL_NEXT_WEAPON, SLOT_MOUSE, 0);
  bindControl(CONTROL_MENU, SLOT_KEY_1, KEY_M);
  struct Case {
    int scancode, mouse;
    uint32_t keys;
    uint8_t buttons;
  };
  const Case cases[] = {
      {KEY_I, 0, INPUT_UP, 0},        {KEY_UP, 0, 0, 0},   {KEY_W, 0, INPUT_UP, 0},
      {KEY_M, 0, INPUT_ESCAPE, 0},    {KEY_ESC, 0, 0, 0},  {KEY_ENTER, 0, INPUT_ENTER, 0},
      {0, 2, 0, BUTTON_FIRE},         {0, 1, 0, 0},        {KEY_3, 0, INPUT_WEAPON_3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scancode " + std::to_string(c.scancode) + " mouse " + std::to_string(c.mouse));
    if (c.scancode) key[c.scancode] = 1;
    mouse_b = c.mouse;
    InputRecord in = readInput();
    EXPECT_EQ(in.keys & ~INPUT_FOCUS_LOST, c.keys);
    EXPECT_EQ(in.buttons, c.buttons);
    if (c.scancode) key[c.scancode] = 0;
    mouse_b = 0;
  }
}

}  // namespace
