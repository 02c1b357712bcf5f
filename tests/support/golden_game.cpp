// Golden games (see golden_game.h): the text format, the starting world and
// the replay.
//
// The format, one game per file:
//   quellbane-golden 2
//   name N / mode story|survival / model M (what the game is, for the
//   reader) / seed S / clockStart C / one line "<Key> <value>" for each
//   setting, with its settings.cfg key / unlocked M1 M2 ... (the models
//   unlocked; "-" for none) / ticks T, one a line
//   input         then one line per run of ticks with the same InputRecord:
//                 the fields that changed since the tick before, k<keys:
//                 InputKey bits> x<dx> y<dy> b<buttons: InputButton bits>
//                 w<wheel steps> c<ms the clock moves each tick>, "=" for
//                 none, and *N when the run is N ticks long; before tick 0
//                 everything is zero and the clock stands at clockStart
//   end
//   clicks        then "<tick> <action> <direction>": a menu click made
//                 before that tick, as a recording keeps it (ReplayEvent)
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

ReplayHeader goldenHeader() {
  ReplayHeader h;
  h.seed = 1;
  h.clockStart = 1000000;
  Settings defaults;
  for (int i = 0; i < SETTING_COUNT; i++) h.settings[i] = settingValue(defaults, i);
  h.unlocked = 1;
  return h;
}

// --- The format -----------------------------------------------------------------

// A tick's input as written: the clock appears as its step from the tick
// before, which stays until it changes, so runs of ticks can share a line.
struct InputRow {
  InputRecord input;
  long long step;
  bool sameAs(const InputRow& o) const {
    return input.keys == o.input.keys && input.pointerX == o.input.pointerX &&
           input.pointerY == o.input.pointerY && input.buttons == o.input.buttons &&
           input.wheel == o.input.wheel && step == o.step;
  }
};

static InputRow rowOf(const InputRecord& input, uint32_t clockBefore) {
  return {input, (long long)input.clockMs - (long long)clockBefore};
}

static void writeInputRun(std::ostringstream& out, const InputRow& before, const InputRow& now,
                          int run) {
  bool any = false;
  if (now.input.keys != before.input.keys) out << 'k' << now.input.keys, any = true;
  auto delta = [&](char letter, long long d) {
    if (d != 0) out << letter << d, any = true;
  };
  delta('x', (long long)now.input.pointerX - before.input.pointerX);
  delta('y', (long long)now.input.pointerY - before.input.pointerY);
  if (now.input.buttons != before.input.buttons) out << 'b' << (int)now.input.buttons, any = true;
  delta('w', (long long)now.input.wheel - before.input.wheel);
  if (now.step != before.step) out << 'c' << now.step, any = true;
  if (!any) out << '=';
  if (run > 1) out << '*' << run;
  out << '\n';
}

std::string formatGolden(const GoldenGame& game) {
  const ReplayHeader& h = game.record.header;
  std::ostringstream out;
  out << "quellbane-golden 2\n";
  out << "name " << game.name << "\nmode " << (game.survival ? "survival" : "story")
      << "\nmodel " << game.model << "\nseed " << h.seed << "\nclockStart " << h.clockStart << '\n';
  for (int i = 0; i < SETTING_COUNT; i++) out << settingKey(i) << ' ' << h.settings[i] << '\n';
  out << "unlocked";
  if ((h.unlocked & ((1u << SHIP_MODELS) - 1)) == 0) out << " -";
  for (int m = 0; m < SHIP_MODELS; m++)
    if ((h.unlocked >> m) & 1) out << ' ' << m + 1;
  out << "\nticks " << game.ticks() << "\n";
  out << "# k: InputKey bits, bit 0 first: up down left right 1 2 3 4 5 escape enter "
         "focus-lost\n";
  out << "input\n";
  InputRow before = {InputRecord{}, 0};
  uint32_t clock = h.clockStart;
  const std::vector<InputRecord>& ticks = game.record.ticks;
  for (size_t i = 0; i < ticks.size();) {
    InputRow row = rowOf(ticks[i], clock);
    clock = ticks[i].clockMs;
    size_t end = i + 1;
    for (; end < ticks.size() && rowOf(ticks[end], clock).sameAs(row); end++)
      clock = ticks[end].clockMs;
    writeInputRun(out, before, row, (int)(end - i));
    before = row;
    i = end;
  }
  out << "end\n# <tick> <action> <direction>\nclicks\n";
  for (const ReplayEvent& e : game.record.events)
    out << e.tick << ' ' << e.action << ' ' << e.direction << '\n';
  out << "end\nhashes\n";
  for (const GoldenCheckpoint& c : game.checkpoints) {
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)c.hash);
    out << c.tick << ' ' << hex << '\n';
  }
  out << "end\n";
  return out.str();
}

// Reads "<letter><number>" fields and an optional "*<run>" off an input line
// into `row`, whose fields are those of the tick before.
static bool parseInputLine(const std::string& line, InputRow& row, int& run) {
  run = 1;
  if (line == "=") return true;
  size_t i = 0;
  InputRecord& r = row.input;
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
    // The same bounds as the binary reader's, so the sums stay in 32 bits.
    auto addTo = [&](int32_t& field, long long bound) {
      long long sum = (long long)field + value;
      if (sum < -bound || sum > bound) return false;
      field = (int32_t)sum;
      return true;
    };
    switch (letter) {
      case 'k':
        if (value < 0 || value > (long long)UINT32_MAX) return false;
        r.keys = (uint32_t)value;
        break;
      case 'x':
        if (!addTo(r.pointerX, REPLAY_MAX_POINTER)) return false;
        break;
      case 'y':
        if (!addTo(r.pointerY, REPLAY_MAX_POINTER)) return false;
        break;
      case 'b':
        if (value < 0 || value > 255) return false;
        r.buttons = (uint8_t)value;
        break;
      case 'w':
        if (!addTo(r.wheel, REPLAY_MAX_WHEEL)) return false;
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

static bool parseHeaderLine(const std::string& word, std::istringstream& rest, GoldenGame& game,
                            int& ticks) {
  ReplayHeader& h = game.record.header;
  if (word == "name") return bool(rest >> game.name);
  if (word == "mode") {
    std::string mode;
    rest >> mode;
    game.survival = mode == "survival";
    return mode == "survival" || mode == "story";
  }
  if (word == "model") return bool(rest >> game.model) && game.model >= 1 && game.model <= SHIP_MODELS;
  if (word == "seed") return bool(rest >> h.seed);
  if (word == "clockStart") return bool(rest >> h.clockStart);
  if (word == "ticks") return bool(rest >> ticks) && ticks >= 0 && (uint32_t)ticks <= REPLAY_MAX_TICKS;
  if (word == "unlocked") {
    h.unlocked = 0;
    std::string item;
    while (rest >> item) {
      if (item == "-") continue;
      int model = std::atoi(item.c_str());
      if (model < 1 || model > SHIP_MODELS) return false;
      h.unlocked |= (uint8_t)(1u << (model - 1));
    }
    return true;
  }
  int setting = settingIndex(word.c_str());
  if (setting >= 0) return bool(rest >> h.settings[setting]);
  return false;
}

bool parseGolden(const std::string& text, GoldenGame& game, std::string& error) {
  game = GoldenGame();
  game.record.header = goldenHeader();
  std::istringstream in(text);
  std::string line, section;
  int number = 0, ticks = 0;
  InputRow row = {InputRecord{}, 0};
  uint32_t clock = 0;
  bool sawMagic = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  std::vector<InputRecord>& inputs = game.record.ticks;
  while (std::getline(in, line)) {
    number++;
    if (line.empty() || line[0] == '#') continue;
    if (!sawMagic) {
      if (line != "quellbane-golden 2") return fail("not a golden game of version 2");
      sawMagic = true;
      continue;
    }
    if (section.empty()) {
      if (line == "input" || line == "clicks" || line == "hashes") {
        section = line;
        clock = game.record.header.clockStart;
        continue;
      }
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (!parseHeaderLine(word, words, game, ticks)) return fail("bad header line: " + line);
      continue;
    }
    if (line == "end") {
      section.clear();
      continue;
    }
    if (section == "input") {
      int run;
      if (!parseInputLine(line, row, run)) return fail("bad input line: " + line);
      if (inputs.size() + run > (size_t)ticks) return fail("more input than ticks");
      for (int i = 0; i < run; i++) {
        clock = (uint32_t)(clock + row.step);
        row.input.clockMs = clock;
        inputs.push_back(row.input);
      }
    } else if (section == "clicks") {
      std::istringstream words(line);
      long long tick, action, direction;
      std::string rest;
      if (!(words >> tick >> action >> direction) || (words >> rest) || tick < 0 ||
          tick >= ticks || action < 1 || action > REPLAY_MAX_ACTION || direction < -1 ||
          direction > 1 ||
          (!game.record.events.empty() && tick < game.record.events.back().tick))
        return fail("bad click: " + line);
      game.record.events.push_back({(uint32_t)tick, (int32_t)action, (int32_t)direction, -1});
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
  if (inputs.size() != (size_t)ticks) return fail("input for fewer ticks than told");
  return true;
}

// --- Clicks -----------------------------------------------------------------------

bool chooseAction(int action, int direction) {
  MenuItem* item = findActionItem(action, direction);
  if (item) activateItem(item);
  return item != nullptr;
}

bool applyClick(const ReplayEvent& click) { return chooseAction(click.action, click.direction); }

// --- The starting world and the replay ----------------------------------------------

GoldenWorld::Seeding::Seeding(const ReplayHeader& header) {
  resetWorld();
  setClockOverride(header.clockStart);
  seedRandom(header.seed);
}

GoldenWorld::GoldenWorld(const ReplayHeader& header) : seeding(header) {
  for (int i = 0; i < SETTING_COUNT; i++) settingValue(settings, i) = header.settings[i];
  for (int m = 0; m < SHIP_MODELS; m++) world.shipUnlocked[m] = (header.unlocked >> m) & 1;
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
  GoldenWorld arena(game.record.header);
  const std::vector<ReplayEvent>& clicks = game.record.events;
  size_t nextClick = 0;
  std::string problem;
  arena.harness.beforeEachTick([&](int tick) {
    const InputRecord& input = game.record.ticks[tick];
    setClockOverride(input.clockMs);
    world.tickInput.clockMs = input.clockMs;  // what a menu click before the tick reads
    for (; nextClick < clicks.size() && clicks[nextClick].tick == (uint32_t)tick; nextClick++)
      if (!applyClick(clicks[nextClick]) && problem.empty())
        problem = "tick " + std::to_string(tick) + ": click " + std::to_string(nextClick) +
                  " (action " + std::to_string(clicks[nextClick].action) + ", direction " +
                  std::to_string(clicks[nextClick].direction) + ") found no button for it";
    world.tickInput = input;
  });
  size_t nextCheck = 0;
  for (int tick = 0; tick < game.ticks() && problem.empty(); tick++) {
    arena.harness.run(1);
    for (int frame = 0; frame < framesPerTick; frame++)
      drawFrame({world.tickInput.pointerX, world.tickInput.pointerY, world.tickInput.buttons});
    if (rehash && isCheckpoint(tick, game.ticks())) rehash->push_back({tick, worldHash()});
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
  return problem.empty() ? "" : game.name + ": " + problem;
}
