// Golden games (see golden_game.h): the text format, the starting world and
// the replay.
//
// The format, one game per file:
//   quellbane-golden 1
//   name N / mode story|survival / seed S / difficulty D / absoluteControl A /
//   useMouseWheel W / model M / unlocked M1 M2 ... (or -) / clockStart C /
//   ticks T, one a line
//   input         then one line per run of ticks with the same input: the
//                 fields that changed since the tick before, k<keys mask>
//                 x<dx> y<dy> z<dz> b<buttons> c<ms the clock moves each
//                 tick>, "=" for none, and *N when the run is N ticks long;
//                 before tick 0 everything is zero and the clock stands at
//                 clockStart
//   end
//   events        then "<tick> choose <action>" or "<tick> ship <model>"
//   end
//   hashes        then "<tick> <16 hex digits>", the hash after that tick
//   end
// Lines starting with # are comments.
#include "support/golden_game.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/startup.h"
#include "base/clock.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/sound.h"
#include "flow/attract.h"
#include "flow/endscreens.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "flow/world.h"
#include "front/frame.h"
#include "front/menu.h"
#include "front/screens.h"
#include "sim/camera.h"
#include "sim/cell_behaviour.h"
#include "sim/cell_types.h"
#include "sim/final_cell.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "view/banners.h"
#include "view/frame.h"
#include "view/hud.h"

// --- The format -----------------------------------------------------------------

// A tick's input as written: the clock appears as its step from the tick
// before, which stays until it changes, so runs of ticks can share a line.
struct InputRow {
  uint32_t keys;
  int mouseX, mouseY, mouseZ, mouseB;
  long long step;
  bool sameAs(const InputRow& o) const {
    return keys == o.keys && mouseX == o.mouseX && mouseY == o.mouseY && mouseZ == o.mouseZ &&
           mouseB == o.mouseB && step == o.step;
  }
};

static InputRow rowOf(const TickInput& input, uint32_t clockBefore) {
  return {input.keys,   input.mouseX, input.mouseY,
          input.mouseZ, input.mouseB, (long long)input.clock - (long long)clockBefore};
}

static void writeInputRun(std::ostringstream& out, const InputRow& before, const InputRow& now,
                          int run) {
  bool any = false;
  if (now.keys != before.keys) out << 'k' << now.keys, any = true;
  auto delta = [&](char letter, long long d) {
    if (d != 0) out << letter << d, any = true;
  };
  delta('x', (long long)now.mouseX - before.mouseX);
  delta('y', (long long)now.mouseY - before.mouseY);
  delta('z', (long long)now.mouseZ - before.mouseZ);
  if (now.mouseB != before.mouseB) out << 'b' << now.mouseB, any = true;
  if (now.step != before.step) out << 'c' << now.step, any = true;
  if (!any) out << '=';
  if (run > 1) out << '*' << run;
  out << '\n';
}

std::string formatGolden(const GoldenGame& game) {
  const GoldenHeader& h = game.header;
  std::ostringstream out;
  out << "quellbane-golden 1\n";
  out << "name " << h.name << "\nmode " << (h.survival ? "survival" : "story") << "\nseed "
      << h.seed << "\ndifficulty " << h.difficulty << "\nabsoluteControl " << h.absoluteControl
      << "\nuseMouseWheel " << h.useMouseWheel << "\nmodel " << h.model << "\nunlocked";
  if (h.unlocked.empty()) out << " -";
  for (int model : h.unlocked) out << ' ' << model;
  out << "\nclockStart " << h.clockStart << "\nticks " << h.ticks << "\n";
  out << "# k: keys held, bit 0 first: up down left right w a s d 1 2 3 4 5 esc enter\n";
  out << "input\n";
  InputRow before = {0, 0, 0, 0, 0, 0};
  uint32_t clock = h.clockStart;
  for (size_t i = 0; i < game.inputs.size();) {
    InputRow row = rowOf(game.inputs[i], clock);
    clock = game.inputs[i].clock;
    size_t end = i + 1;
    for (; end < game.inputs.size() && rowOf(game.inputs[end], clock).sameAs(row); end++)
      clock = game.inputs[end].clock;
    writeInputRun(out, before, row, (int)(end - i));
    before = row;
    i = end;
  }
  out << "end\nevents\n";
  for (const GoldenEvent& e : game.events)
    out << e.tick << (e.kind == EVENT_CHOOSE ? " choose " : " ship ") << e.value << '\n';
  out << "end\nhashes\n";
  for (const GoldenCheckpoint& c : game.checkpoints) {
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)c.hash);
    out << c.tick << ' ' << hex << '\n';
  }
  out << "end\n";
  return out.str();
}

// Reads "<letter><number>" fields and an optional "*<run>" off an input line.
static bool parseInputLine(const std::string& line, InputRow& row, int& run) {
  run = 1;
  if (line == "=") return true;
  size_t i = 0;
  while (i < line.size()) {
    char letter = line[i++];
    if (letter == '=') continue;
    // Digits read by hand, so a field ends at the next letter whatever it is.
    bool negative = i < line.size() && line[i] == '-';
    if (negative) i++;
    size_t first = i;
    long long value = 0;
    for (; i < line.size(); i++) {
      char c = line[i];
      if (c < '0' || c > '9') break;
      value = value * 10 + (c - '0');
      if (value > (1ll << 40)) return false;
    }
    if (i == first) return false;
    if (negative) value = -value;
    switch (letter) {
      case 'k':
        row.keys = (uint32_t)value;
        break;
      case 'x':
        row.mouseX += (int)value;
        break;
      case 'y':
        row.mouseY += (int)value;
        break;
      case 'z':
        row.mouseZ += (int)value;
        break;
      case 'b':
        row.mouseB = (int)value;
        break;
      case 'c':
        row.step = value;
        break;
      case '*':
        if (value < 1) return false;
        run = (int)value;
        break;
      default:
        return false;
    }
  }
  return true;
}

static bool parseHeaderLine(const std::string& word, std::istringstream& rest, GoldenHeader& h) {
  if (word == "name") return bool(rest >> h.name);
  if (word == "mode") {
    std::string mode;
    rest >> mode;
    h.survival = mode == "survival";
    return mode == "survival" || mode == "story";
  }
  if (word == "seed") return bool(rest >> h.seed);
  if (word == "difficulty") return bool(rest >> h.difficulty);
  if (word == "absoluteControl") return bool(rest >> h.absoluteControl);
  if (word == "useMouseWheel") return bool(rest >> h.useMouseWheel);
  if (word == "model") return bool(rest >> h.model) && h.model >= 1 && h.model <= SHIP_MODELS;
  if (word == "clockStart") return bool(rest >> h.clockStart);
  if (word == "ticks") return bool(rest >> h.ticks) && h.ticks >= 0;
  if (word == "unlocked") {
    std::string item;
    while (rest >> item) {
      if (item == "-") continue;
      int model = std::atoi(item.c_str());
      if (model < 1 || model > SHIP_MODELS) return false;
      h.unlocked.push_back(model);
    }
    return true;
  }
  return false;
}

bool parseGolden(const std::string& text, GoldenGame& game, std::string& error) {
  game = GoldenGame();
  std::istringstream in(text);
  std::string line, section;
  int number = 0;
  InputRow row = {0, 0, 0, 0, 0, 0};
  uint32_t clock = 0;
  bool sawMagic = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    number++;
    if (line.empty() || line[0] == '#') continue;
    if (!sawMagic) {
      if (line != "quellbane-golden 1") return fail("not a golden game of version 1");
      sawMagic = true;
      continue;
    }
    if (section.empty()) {
      if (line == "input" || line == "events" || line == "hashes") {
        section = line;
        clock = game.header.clockStart;
        continue;
      }
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (!parseHeaderLine(word, words, game.header)) return fail("bad header line: " + line);
      continue;
    }
    if (line == "end") {
      section.clear();
      continue;
    }
    if (section == "input") {
      int run;
      if (!parseInputLine(line, row, run)) return fail("bad input line: " + line);
      if (game.inputs.size() + run > (size_t)game.header.ticks)
        return fail("more input than ticks");
      for (int i = 0; i < run; i++) {
        clock = (uint32_t)(clock + row.step);
        game.inputs.push_back({row.keys, row.mouseX, row.mouseY, row.mouseZ, row.mouseB, clock});
      }
    } else if (section == "events") {
      std::istringstream words(line);
      GoldenEvent event;
      std::string kind;
      if (!(words >> event.tick >> kind >> event.value) || (kind != "choose" && kind != "ship"))
        return fail("bad event: " + line);
      event.kind = kind == "choose" ? EVENT_CHOOSE : EVENT_SELECT_SHIP;
      game.events.push_back(event);
    } else {
      std::istringstream words(line);
      GoldenCheckpoint checkpoint;
      std::string hex;
      if (!(words >> checkpoint.tick >> hex) || hex.size() != 16 ||
          hex.find_first_not_of("0123456789abcdef") != std::string::npos)
        return fail("bad hash: " + line);
      checkpoint.hash = std::strtoull(hex.c_str(), nullptr, 16);
      game.checkpoints.push_back(checkpoint);
    }
  }
  if (!sawMagic) return fail("empty");
  if (!section.empty()) return fail("section " + section + " has no end");
  if (game.inputs.size() != (size_t)game.header.ticks)
    return fail("input for fewer ticks than told");
  return true;
}

// --- Input and events -------------------------------------------------------------

// The input bit each of kGoldenKeys sets in the tick's record, as the
// program's reader maps the keys.
static const uint32_t goldenKeyBits[kGoldenKeyCount] = {
    INPUT_UP,       INPUT_DOWN,     INPUT_LEFT,     INPUT_RIGHT,    INPUT_UP,
    INPUT_LEFT,     INPUT_DOWN,     INPUT_RIGHT,    INPUT_WEAPON_1, INPUT_WEAPON_2,
    INPUT_WEAPON_3, INPUT_WEAPON_4, INPUT_WEAPON_5, INPUT_ESCAPE,   INPUT_ENTER};

// A record holds the movement keys as directions, so a capture notes them as
// the arrow keys (the first key of each direction in kGoldenKeys).
TickInput captureInput(uint32_t clock) {
  TickInput input;
  for (int i = 0; i < kGoldenKeyCount; i++) {
    bool firstOfItsBit = true;
    for (int j = 0; j < i; j++) firstOfItsBit &= goldenKeyBits[j] != goldenKeyBits[i];
    if (firstOfItsBit && keyHeld(world.tickInput, goldenKeyBits[i])) input.keys |= 1u << i;
  }
  input.mouseX = world.tickInput.pointerX;
  input.mouseY = world.tickInput.pointerY;
  input.mouseZ = world.tickInput.wheel;
  input.mouseB = world.tickInput.buttons;
  input.clock = clock;
  return input;
}

void applyInput(const TickInput& input) {
  uint32_t keys = 0;
  for (int i = 0; i < kGoldenKeyCount; i++)
    if ((input.keys >> i) & 1) keys |= goldenKeyBits[i];
  world.tickInput.keys = keys;
  world.tickInput.pointerX = input.mouseX;
  world.tickInput.pointerY = input.mouseY;
  world.tickInput.wheel = input.mouseZ;
  world.tickInput.buttons = (uint8_t)input.mouseB;
  world.tickInput.clockMs = input.clock;
}

bool chooseAction(int action) {
  for (MenuItem* item = session.menuItems; item; item = item->next)
    if (item->action == action && !item->disabled) {
      activateItem(item);
      return true;
    }
  return false;
}

bool applyEvent(const GoldenEvent& event) {
  if (event.kind == EVENT_CHOOSE) return chooseAction(event.value);
  if (event.kind != EVENT_SELECT_SHIP || session.currentMenu != MENU_SHIP_SELECTION) return false;
  selectShip(event.value);
  refreshShipSelection();  // as the page's arrows do
  return true;
}

// --- The starting world and the replay ----------------------------------------------

GoldenWorld::Seeding::Seeding(const GoldenHeader& header) {
  resetWorld();
  setClockOverride(header.clockStart);
  seedRandom(header.seed);
}

GoldenWorld::GoldenWorld(const GoldenHeader& header) : seeding(header) {
  settings.difficulty = header.difficulty;
  settings.absoluteControl = header.absoluteControl;
  settings.useMouseWheel = header.useMouseWheel;
  for (int model : header.unlocked) world.shipUnlocked[model - 1] = 1;
  // The attract world of start-up, which a survival game plays in.
  world.levelMap = loadDataBitmap("stomach.bmp");
  buildAttractWorld();
  world.screenMode = SCREEN_NO_GAME;
  world.paused = true;
  openMainMenu();
}

GoldenWorld::~GoldenWorld() { clearClockOverride(); }

static std::string hex(uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", (unsigned long long)value);
  return text;
}

std::string replayGolden(const GoldenGame& game, int framesPerTick,
                         std::vector<GoldenCheckpoint>* rehash) {
  GoldenWorld arena(game.header);
  size_t nextEvent = 0;
  std::string problem;
  arena.harness.beforeEachTick([&](int tick) {
    const TickInput& input = game.inputs[tick];
    setClockOverride(input.clock);
    world.tickInput.clockMs = input.clock;  // what a menu choice before the tick reads
    for (; nextEvent < game.events.size() && game.events[nextEvent].tick == tick; nextEvent++)
      if (!applyEvent(game.events[nextEvent]) && problem.empty())
        problem = "tick " + std::to_string(tick) + ": event " + std::to_string(nextEvent) +
                  " found no button or screen for it";
    applyInput(input);
  });
  size_t nextCheck = 0;
  for (int tick = 0; tick < game.header.ticks && problem.empty(); tick++) {
    arena.harness.run(1);
    for (int frame = 0; frame < framesPerTick; frame++)
      drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
    if (rehash && isCheckpoint(tick, game.header.ticks)) rehash->push_back({tick, worldHash()});
    if (!rehash && nextCheck < game.checkpoints.size() && game.checkpoints[nextCheck].tick == tick) {
      uint64_t now = worldHash();
      if (now != game.checkpoints[nextCheck].hash)
        problem = "after tick " + std::to_string(tick) + " the world hash is " + hex(now) +
                  ", recorded " + hex(game.checkpoints[nextCheck].hash);
      nextCheck++;
    }
  }
  if (!rehash && problem.empty() && nextCheck != game.checkpoints.size())
    problem = "checkpoints past the last tick";
  return problem.empty() ? "" : game.header.name + ": " + problem;
}
