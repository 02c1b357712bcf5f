// The game's eight music tracks: each piece is written down as a chord per
// bar, instrument lines of 16 steps per bar that follow the chords, and
// melodies; it is rendered note by note, mixed with echo and reverb, and
// encoded as MP3. The pieces are rendered side by side, one thread each.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "audio.h"
#include "audio_instruments.h"
#include "audio_mp3.h"
#include "audio_synth.h"

using namespace audio;
using I = Instrument;

namespace {

// An instrument's pattern, repeated bar after bar over bars `from` to `to`
// (counted from 1, inclusive). Steps are sixteenths: '.' rest, '-' holds
// the note before, 'X' 'x' 'o' strike (loud, normal, soft) the whole chord
// or the drum, a digit plays that tone of the bar's chord counting upwards
// from the root at `octave` (0 root, 1 next chord tone, ...).
struct Line {
  Instrument instrument;
  int from, to;
  const char* pattern;
  float velocity;
  int octave;
};

// A melody from bar `bar`: "pitch:steps" tokens such as "F#5:4", "r:2" for
// rests, '|' between bars only for reading.
struct Tune {
  Instrument instrument;
  int bar;
  const char* notes;
  float velocity;
  int transpose;
};

struct Piece {
  const char* file;
  float bpm;
  bool loops;  // its end leads back to its start; the echo of the end wraps round
  const char* chords;  // one per bar
  std::vector<Line> lines;
  std::vector<Tune> tunes;
  int bubbles;  // soft bloops scattered over the piece
  uint32_t seed;
  // The looping pieces' arrangement (see arrange below): the voice the
  // melody is played on, the chords of the bridge (a related key, its own
  // harmony, one per bar, leading back to the home key), the bridge's melody
  // as chord tones over 32 steps from octave 5, and the key change of the
  // lift in semitones.
  Instrument voice = I::Lead;
  const char* bridge = nullptr;
  const char* bridgeTune = nullptr;
  int lift = 2;
};

// ---- The pieces ----

const char* const MENU_TUNE =
    "E5:6 D5:2 C5:4 B4:4 | A4:8 C5:4 F5:4 | E5:6 D5:2 C5:4 G4:4 | B4:8 D5:8 |"
    "C5:4 E5:4 A5:6 G5:2 | F5:6 E5:2 C5:8 | D5:4 F5:4 E5:4 D5:4 | B4:8 G#4:4 E4:4";
const char* const STOMACH_TUNE_A =
    "D5:3 F5:3 A5:2 G5:4 F5:4 | E5:6 D5:2 B4:8 | D5:3 F5:3 A5:2 C6:4 A5:4 | G5:12 r:4 |"
    "F5:4 D5:4 Bb4:4 D5:4 | E5:4 G5:4 E5:4 C5:4 | D5:6 F5:2 A5:8 | E5:8 C5:4 A4:4";
const char* const STOMACH_TUNE_B =
    "A5:3 F5:3 D5:2 G5:4 A5:4 | B5:6 A5:2 G5:8 | A5:3 C6:3 A5:2 F5:4 D5:4 | G5:12 r:4 |"
    "F5:2 G5:2 A5:4 Bb5:4 A5:4 | G5:4 E5:4 C5:4 E5:4 | F5:4 E5:4 D5:8 | E5:8 A4:8";
const char* const BRAIN_TUNE =
    "B4:4 E5:4 G5:4 F#5:4 | E5:8 G5:4 C6:4 | B5:6 A5:2 G5:4 D5:4 | F#5:12 r:4 |"
    "G5:4 F#5:4 E5:4 B4:4 | C5:4 E5:4 G5:4 E5:4 | A5:6 G5:2 E5:4 C5:4 | D#5:8 F#5:4 B4:4";
const char* const HEART_TUNE =
    "C#5:4 F#5:4 A5:4 G#5:4 | F#5:8 E5:4 D5:4 | E5:4 G#5:4 B5:4 A5:4 | G#5:8 F5:4 C#5:4 |"
    "A5:4 G#5:4 F#5:4 C#5:4 | D5:4 F#5:4 A5:4 D6:4 | B5:4 A5:4 G#5:4 E5:4 | F5:8 G#5:4 C#6:4";
const char* const FINAL_TUNE =
    "G5:4 C6:4 Eb6:4 D6:4 | C6:8 Bb5:4 Ab5:4 | Ab5:4 G5:4 F5:4 Ab5:4 | B5:8 D6:4 G5:4 |"
    "G5:2 G5:2 C6:4 Eb6:4 G6:4 | F6:8 Eb6:4 C6:4 | C6:4 Ab5:4 F5:4 C6:4 | B5:8 G5:4 D6:4";
const char* const SURVIVAL_TUNE =
    "D5:2 G5:2 Bb5:4 A5:4 G5:4 | F5:4 G5:4 D5:8 | Eb5:4 G5:4 Bb5:4 G5:4 | A5:8 C6:4 A5:4 |"
    "Bb5:4 A5:4 G5:4 D5:4 | G5:8 r:8 | C6:4 Bb5:4 G5:4 Eb5:4 | F#5:8 A5:4 D5:4";
const char* const DREAM_TUNE =
    "D5:4 F5:4 A5:8 | G5:4 E5:4 C5:8 | Bb5:4 A5:4 G5:4 D5:4 | F5:12 r:4 |"
    "D5:4 F5:4 A5:4 C6:4 | G5:6 E5:2 C5:8 | D5:4 G5:4 Bb5:4 A5:4 | F5:16";
const char* const FANFARE_TUNE =
    "A4:2 A4:1 A4:1 D5:6 F#5:2 A5:4 | B5:6 A5:2 G5:4 B5:4 | A5:6 F#5:2 D5:4 F#5:4 |"
    "E5:8 C#5:4 E5:4 | F#5:6 D5:2 B4:4 D5:4 | G5:6 B5:2 D6:4 B5:4 | A5:4 C#6:4 E6:4 C#6:4 |"
    "D6:16";

const char* const WHOLE_BAR = "x---------------";

std::vector<Piece> pieces() {
  return {
      // Behind the menus: calm and watery, a slow heartbeat under pads and bells.
      {"Track_0.mp3", 84, true, "Am F C G Am F Dm E Am F C G Am F Dm E",
       {{I::Pad, 1, 16, WHOLE_BAR, 0.55f, 3},
        {I::Heart, 1, 16, "x.......x.......", 0.7f, 0},
        {I::Sub, 3, 16, "0---------------", 0.6f, 2},
        {I::Bell, 5, 16, "0...2...3...4...4...3...2...1...", 0.4f, 5},
        {I::Choir, 9, 16, WHOLE_BAR, 0.3f, 4},
        {I::Pluck, 9, 16, "0.2.3.2.4.2.3.2.", 0.35f, 4},
        {I::Hat, 9, 16, "..o...o...o...o.", 0.3f, 0},
        {I::Crash, 9, 9, "x...............", 0.3f, 0}},
       {{I::Lead, 9, MENU_TUNE, 0.5f, 0}},
       14, 1000, I::Flute, "Dm G C F Dm Bb E E", "4---3-2-1---2-3-4-5-4-3-2---1---"},
      // Story level 2.
      {"Track_1.mp3", 116, true,
       "Em C G D Em C G D Em C Am B Em C G D Em C Am B Em C G D Em C Am B",
       {{I::Heart, 1, 4, "x.......x.......", 0.6f, 0},
        {I::Pad, 1, 28, WHOLE_BAR, 0.45f, 3},
        {I::Pluck, 1, 28, "0123212301232123", 0.4f, 4},
        {I::Bass, 5, 28, "0..0..0.0..0..2.", 0.8f, 2},
        {I::Kick, 5, 28, "x...x...x...x...", 0.9f, 0},
        {I::Snare, 5, 28, "....x.......x...", 0.8f, 0},
        {I::Hat, 5, 28, "xoxoxoxoxoxoxoxo", 0.45f, 0},
        {I::Clap, 13, 28, "....x.......x...", 0.5f, 0},
        {I::OpenHat, 13, 28, "..x...x...x...x.", 0.35f, 0},
        {I::Crash, 5, 5, "x...............", 0.5f, 0},
        {I::Crash, 13, 13, "x...............", 0.5f, 0},
        {I::Crash, 21, 21, "x...............", 0.5f, 0}},
       {{I::Lead, 13, BRAIN_TUNE, 0.55f, 0},
        {I::Lead, 21, BRAIN_TUNE, 0.55f, 0},
        {I::Brass, 21, BRAIN_TUNE, 0.4f, -12}},
       6, 1001, I::Reed, "Am F G Em Am F C B", "2---3-4-3---2-1-0---1-2-4---3---"},
      // Story level 1: the gentlest of the level themes.
      {"Track_2.mp3", 104, true,
       "Dm7 G Dm7 G Bb C Dm Am Dm7 G Dm7 G Bb C Dm Am Dm7 G Dm7 G Bb C Dm Am",
       {{I::Pad, 1, 24, WHOLE_BAR, 0.5f, 3},
        {I::Pluck, 1, 24, "0.2.3.2.1.2.3.4.", 0.45f, 4},
        {I::Bass, 1, 24, "0-.0..0.3-.0..2.", 0.75f, 2},
        {I::Kick, 1, 16, "x.......x.......", 0.9f, 0},
        {I::Kick, 17, 24, "x.......x.x.....", 0.9f, 0},
        {I::Hat, 1, 24, "o.o.o.o.o.o.o.o.", 0.5f, 0},
        {I::Snare, 9, 24, "....x.......x...", 0.8f, 0},
        {I::OpenHat, 17, 24, "..............x.", 0.5f, 0},
        {I::Bell, 17, 24, "x...............", 0.35f, 5},
        {I::Crash, 9, 9, "x...............", 0.5f, 0},
        {I::Crash, 17, 17, "x...............", 0.5f, 0}},
       {{I::Lead, 9, STOMACH_TUNE_A, 0.55f, 0}, {I::Lead, 17, STOMACH_TUNE_B, 0.55f, 0}},
       10, 1002, I::Glass, "F C Dm Bb F C Gm A", "4-2-3-4-5---4-3-2-1-2-3-4---2---"},
      // Story level 3: four to the floor over a pounding heart, acid bass.
      {"Track_3.mp3", 128, true,
       "F#m D E C# F#m D E C# F#m D E C# F#m D E C# F#m D E C# F#m D E C# F#m D E C# F#m D E C#",
       {{I::Heart, 1, 32, "x.......x.......", 0.9f, 0},
        {I::Pad, 1, 32, WHOLE_BAR, 0.4f, 3},
        {I::Kick, 5, 32, "x...x...x...x...", 0.95f, 0},
        {I::Clap, 9, 32, "....x.......x...", 0.7f, 0},
        {I::Hat, 5, 16, "x.o.x.o.x.o.x.o.", 0.45f, 0},
        {I::Hat, 17, 32, "xoxoxoxoxoxoxoxo", 0.45f, 0},
        {I::OpenHat, 9, 32, "..x...x...x...x.", 0.3f, 0},
        {I::AcidBass, 5, 16, "0.0300.0.0.03.02", 0.7f, 2},
        {I::AcidBass, 17, 32, "0.0300.0.0.03.02", 1.0f, 2},
        {I::Pluck, 9, 24, "0.2.3.2.0.2.4.2.", 0.35f, 4},
        {I::Pluck, 25, 32, "0232023202320232", 0.3f, 4},
        {I::Brass, 17, 32, "x.....x.....x...", 0.45f, 4},
        {I::Crash, 5, 5, "x...............", 0.5f, 0},
        {I::Crash, 9, 9, "x...............", 0.5f, 0},
        {I::Crash, 17, 17, "x...............", 0.6f, 0},
        {I::Crash, 25, 25, "x...............", 0.6f, 0}},
       {{I::Lead, 17, HEART_TUNE, 0.55f, 0},
        {I::Lead, 25, HEART_TUNE, 0.45f, 12},
        {I::Brass, 25, HEART_TUNE, 0.4f, 0}},
       8, 1003, I::Lead, "Bm G A F#m Bm G D C#", "4---4-3-5---4-3-2---3-4-6---5---"},
      // Story level 4, the final cell: timpani and choir, then driven bass and brass.
      {"Track_4.mp3", 142, true,
       "Cm Ab Fm G Cm Ab Fm G Cm Ab Fm G Cm Ab Fm G Cm Ab Fm G Cm Ab Fm G Cm Ab Fm G Cm Ab Fm G",
       {{I::Choir, 1, 32, WHOLE_BAR, 0.6f, 4},
        {I::Timpani, 1, 4, "0.......0...0.0.", 0.9f, 2},
        {I::Heart, 1, 4, "x.......x.......", 0.8f, 0},
        {I::Kick, 5, 20, "x..x..x...x..x..", 1.0f, 0},
        {I::Kick, 25, 32, "x..x..x...x..x..", 1.0f, 0},
        {I::Snare, 5, 20, "....x.......x...", 0.85f, 0},
        {I::Snare, 25, 32, "....x.......x.xx", 0.85f, 0},
        {I::Hat, 5, 20, "xxxxxxxxxxxxxxxx", 0.35f, 0},
        {I::Hat, 25, 32, "xxxxxxxxxxxxxxxx", 0.35f, 0},
        {I::DirtBass, 5, 20, "0.0.0.0.0.0.3.0.", 0.8f, 2},
        {I::DirtBass, 25, 32, "0000000000003030", 0.7f, 2},
        {I::Brass, 5, 20, "x.....x.....x...", 0.6f, 4},
        {I::Brass, 25, 32, "x.....x.....x.x.", 0.6f, 4},
        {I::Pluck, 5, 20, "0123012301230123", 0.3f, 4},
        {I::Pluck, 25, 32, "0123012301230123", 0.3f, 4},
        {I::OpenHat, 25, 32, "..x...x...x...x.", 0.3f, 0},
        {I::Pad, 21, 24, WHOLE_BAR, 0.5f, 3},
        {I::Pluck, 21, 24, "0123012301230123", 0.4f, 4},
        {I::Timpani, 21, 24, "0...............", 0.8f, 2},
        {I::Crash, 5, 5, "x...............", 0.6f, 0},
        {I::Crash, 13, 13, "x...............", 0.6f, 0},
        {I::Crash, 25, 25, "x...............", 0.7f, 0}},
       {{I::Lead, 13, FINAL_TUNE, 0.6f, 0},
        {I::Lead, 25, FINAL_TUNE, 0.65f, 0},
        {I::Brass, 25, FINAL_TUNE, 0.45f, -12}},
       0, 1004, I::Driven, "Fm Db Eb Cm Fm Db Bb G", "4-4-5-6---5-4-3---4-3-2-3---4---", 1},
      // Survival: a relentless sixteenth pulse and broken beats.
      {"Track_5.mp3", 136, true,
       "Gm Gm Eb F Gm Gm Cm D Gm Gm Eb F Gm Gm Cm D Eb Eb Bb F Cm Cm D D Gm Gm Eb F Gm Gm Cm D",
       {{I::Bass, 1, 32, "0030003000300030", 0.75f, 2},
        {I::Kick, 1, 32, "x.....x...x.....", 1.0f, 0},
        {I::Snare, 5, 32, "....x.......x..x", 0.85f, 0},
        {I::Hat, 1, 32, "xoxoxoxoxoxoxoxo", 0.4f, 0},
        {I::OpenHat, 9, 32, "......x.......x.", 0.3f, 0},
        {I::Pluck, 9, 32, "0213021302130213", 0.35f, 4},
        {I::Pad, 1, 32, WHOLE_BAR, 0.35f, 3},
        {I::Clap, 17, 32, "....x.......x...", 0.5f, 0},
        {I::Brass, 25, 32, "x..x..x.........", 0.5f, 4},
        {I::Crash, 1, 1, "x...............", 0.5f, 0},
        {I::Crash, 9, 9, "x...............", 0.5f, 0},
        {I::Crash, 17, 17, "x...............", 0.5f, 0},
        {I::Crash, 25, 25, "x...............", 0.6f, 0}},
       {{I::Lead, 9, SURVIVAL_TUNE, 0.55f, 0},
        {I::Lead, 25, SURVIVAL_TUNE, 0.5f, 12},
        {I::Brass, 25, SURVIVAL_TUNE, 0.45f, 0}},
       0, 1005, I::PulseLead, "Cm Ab Bb Gm Cm Ab Eb D", "4-3-4-5-4-3-2---3-2-1-2-3-4-5---"},
      // A dreamy piece in B flat.
      {"Track_6.mp3", 96, true, "Bb C Gm F Bb C Gm F Bb C Gm F Bb C Gm F",
       {{I::Pad, 1, 16, WHOLE_BAR, 0.5f, 3},
        {I::Bell, 1, 16, "0..2..3..2..4...", 0.35f, 5},
        {I::Kick, 5, 16, "x.........x.....", 0.7f, 0},
        {I::Hat, 5, 16, "..o...o...o...o.", 0.35f, 0},
        {I::Sub, 5, 16, "0-------0-------", 0.6f, 2},
        {I::Pluck, 9, 16, "0.2.3.4.3.2.0.2.", 0.3f, 4}},
       {{I::Lead, 9, DREAM_TUNE, 0.5f, 0}},
       10, 1006, I::Flute, "Eb F Cm Gm Eb F Ab F", "3---4---5-4-3---2---3---4-3-2---"},
      // The victory fanfare, played once: brass over timpani, ending on a held chord.
      {"victory.mp3", 100, false, "D G D A Bm G A D D D",
       {{I::Pad, 1, 10, WHOLE_BAR, 0.45f, 3},
        {I::Brass, 1, 8, "x---....x---....", 0.45f, 3},
        {I::Timpani, 1, 7, "0.......2.......", 0.9f, 2},
        {I::Timpani, 8, 8, "0.0.0.0.00000000", 0.7f, 2},
        {I::Kick, 1, 8, "x.......x.......", 0.7f, 0},
        {I::Snare, 4, 4, "............xxxx", 0.5f, 0},
        {I::Snare, 8, 8, "........xxxxxxxx", 0.5f, 0},
        {I::Crash, 1, 1, "x...............", 0.6f, 0},
        {I::Crash, 5, 5, "x...............", 0.6f, 0},
        {I::Crash, 9, 9, "x...............", 0.8f, 0},
        {I::Brass, 9, 10, "x-------------------------------", 0.8f, 4},
        {I::Choir, 9, 10, "x-------------------------------", 0.6f, 4},
        {I::Timpani, 9, 9, "0...............", 1.0f, 2},
        {I::Bell, 9, 9, "x...............", 0.5f, 5}},
       {{I::Brass, 1, FANFARE_TUNE, 0.8f, 0}, {I::Lead, 1, FANFARE_TUNE, 0.3f, 12}},
       0, 1007},
  };
}

// ---- Reading the notation ----

struct Chord {
  int root;                // pitch class, 0 = C
  std::vector<int> tones;  // semitones above the root
  // The n-th chord tone counting upwards from the root at `octave`.
  int tone(int n, int octave) const {
    int size = (int)tones.size();
    return 12 * (octave + 1) + root + tones[n % size] + 12 * (n / size);
  }
};

int pitchClass(const char*& text) {
  static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (*text < 'A' || *text > 'G') {
    std::fprintf(stderr, "datagen: '%s' is not a note name\n", text);
    std::exit(1);
  }
  int pc = letters[*text++ - 'A'];
  if (*text == '#') pc++, text++;
  if (*text == 'b') pc--, text++;
  return (pc + 12) % 12;
}

Chord parseChord(const std::string& name) {
  const char* text = name.c_str();
  Chord chord{pitchClass(text), {0, 4, 7}};
  bool minor = *text == 'm';
  if (minor) chord.tones = {0, 3, 7}, text++;
  if (*text == '7') chord.tones.push_back(10);
  return chord;
}

std::vector<Chord> parseChords(const char* text) {
  std::vector<Chord> chords;
  std::istringstream words(text);
  std::string word;
  while (words >> word) chords.push_back(parseChord(word));
  return chords;
}

int parsePitch(const std::string& token) {
  const char* text = token.c_str();
  int pc = pitchClass(text);
  return 12 * (std::atoi(text) + 1) + pc;
}

// ---- From the notation to notes ----

struct NoteEvent {
  Instrument instrument;
  int step;  // sixteenths from the start
  int steps;
  float pitch, velocity;
};

bool isChordal(Instrument instrument) {
  return instrument == I::Pad || instrument == I::Brass || instrument == I::Choir ||
         instrument == I::Bell;
}

void notesOfLine(const Line& line, const std::vector<Chord>& chords, Random& random,
                 std::vector<NoteEvent>& out) {
  int length = (int)std::strlen(line.pattern);
  for (int bar = line.from; bar <= line.to && bar <= (int)chords.size(); bar++) {
    for (int s = 0; s < 16; s++) {
      int at = ((bar - line.from) * 16 + s) % length;
      char c = line.pattern[at];
      if (c == '.' || c == '-') continue;
      int steps = 1;
      while (steps < length && line.pattern[(at + steps) % length] == '-' &&
             (at + steps) % length != 0)
        steps++;
      float accent = c == 'X' ? 1.0f : c == 'o' ? 0.6f : 0.85f;
      if (c >= '0' && c <= '9') accent = 0.9f;
      float velocity = line.velocity * accent * random.range(0.93f, 1.0f);
      const Chord& chord = chords[bar - 1];
      int step = (bar - 1) * 16 + s;
      if (c >= '0' && c <= '9') {
        out.push_back({line.instrument, step, steps, (float)chord.tone(c - '0', line.octave),
                       velocity});
      } else if (isChordal(line.instrument)) {
        for (size_t n = 0; n < chord.tones.size(); n++)
          out.push_back({line.instrument, step, steps, (float)chord.tone((int)n, line.octave),
                         velocity * 0.8f});
      } else {
        out.push_back({line.instrument, step, steps, (float)chord.tone(0, line.octave), velocity});
      }
    }
  }
}

void notesOfTune(const Tune& tune, Random& random, std::vector<NoteEvent>& out) {
  // Bar lines only help the eye; a tune split over two string literals may
  // glue one to the next note ("|C5:4"), so they are read as spaces.
  std::string notes = tune.notes;
  std::replace(notes.begin(), notes.end(), '|', ' ');
  std::istringstream tokens(notes);
  std::string token;
  int step = (tune.bar - 1) * 16;
  while (tokens >> token) {
    size_t colon = token.find(':');
    int steps = std::atoi(token.c_str() + colon + 1);
    if (token[0] != 'r') {
      float pitch = (float)(parsePitch(token.substr(0, colon)) + tune.transpose);
      out.push_back({tune.instrument, step, steps, pitch, tune.velocity * random.range(0.93f, 1)});
    }
    step += steps;
  }
}

void bubblesOf(const Piece& piece, const std::vector<Chord>& chords, Random& random,
               std::vector<NoteEvent>& out) {
  int steps = (int)chords.size() * 16;
  for (int i = 0; i < piece.bubbles; i++) {
    int step = (int)(random.uniform() * steps);
    const Chord& chord = chords[step / 16];
    float pitch = (float)chord.tone((int)(random.uniform() * 3), 6);
    out.push_back({I::Bubble, step, 1, pitch, random.range(0.4f, 0.8f)});
  }
}

// ---- Mixing ----

struct Mix {
  Signal left, right, reverbSend, echoSend;
  explicit Mix(size_t frames)
      : left(frames, 0.0f), right(frames, 0.0f), reverbSend(frames, 0.0f), echoSend(frames, 0.0f) {}

  void add(const Signal& note, size_t offset, const MixPlace& place) {
    float angle = (place.pan + 1) * 0.7853982f;
    float toLeft = std::cos(angle) * 1.41421356f * place.gain;
    float toRight = std::sin(angle) * 1.41421356f * place.gain;
    size_t n = std::min(note.size(), left.size() - std::min(offset, left.size()));
    for (size_t i = 0; i < n; i++) {
      float v = note[i];
      left[offset + i] += v * toLeft;
      right[offset + i] += v * toRight;
      reverbSend[offset + i] += v * place.gain * place.reverb;
      echoSend[offset + i] += v * place.gain * place.echo;
    }
  }

  // A ping-pong echo a dotted eighth long, darkening as it repeats, and the
  // reverb, both added to the dry mix.
  void applyEffects(int echoFrames) {
    std::vector<float> lineLeft(echoFrames, 0.0f), lineRight(echoFrames, 0.0f);
    OnePole darkLeft, darkRight;
    float dark = OnePole::coefficientFor(3000);
    Reverb reverb(0.84f, 0.3f);
    for (size_t i = 0; i < left.size(); i++) {
      size_t at = i % echoFrames;
      float fromLeft = lineLeft[at], fromRight = lineRight[at];
      lineLeft[at] = darkLeft.lowpass(echoSend[i] + fromRight * 0.4f, dark);
      lineRight[at] = darkRight.lowpass(fromLeft * 0.4f, dark);
      float wetLeft, wetRight;
      reverb.run(reverbSend[i], wetLeft, wetRight);
      left[i] += 0.5f * fromLeft + 0.7f * wetLeft;
      right[i] += 0.5f * fromRight + 0.7f * wetRight;
    }
  }
};

struct Rendered {
  Signal left, right;
};

constexpr float TAIL_SECONDS = 4.0f;

// ---- Arranging a looping piece into a longer form ----
// A piece is written down as an intro that builds up into its full texture
// (its second half). Played as written it lasts under a minute, so the
// looping pieces are arranged into sections, each with harmony or a beat of
// its own, so that few bars of the whole sound like another:
//   theme   the piece as written;
//   bridge  the piece's bridge chords (a related key), the written lines of
//           the full texture following them, a melody of its own and a
//           groove of its own;
//   lift    the full half again a key higher (`lift` semitones), the melody
//           doubled by brass, another groove;
//   break   the bridge chords without drums or bass, the bridge melody on
//           bells;
//   return  the full half in the home key over a third groove, the melody
//           on bells, to close.
// Pieces too short for two minutes play a second bridge, lifted, before the
// return. Every section after the theme changes its groove for its second
// half, and ends on a drum fill; the harmony of the last bar (each piece
// ends on its dominant) leads back into bar 1.

constexpr float LEAST_ARRANGED_SECONDS = 125;

bool isDrum(Instrument instrument) {
  switch (instrument) {
    case I::Kick: case I::Snare: case I::Clap: case I::Hat: case I::OpenHat:
      return true;
    default:
      return false;
  }
}

bool isBass(Instrument instrument) {
  return instrument == I::Bass || instrument == I::AcidBass || instrument == I::DirtBass ||
         instrument == I::Sub;
}

// Notes of these keep their pitch under a key change.
bool isUnpitched(Instrument instrument) {
  return isDrum(instrument) || instrument == I::Heart || instrument == I::Crash;
}

// The drum grooves the arranged sections play in place of the written drums.
struct Groove {
  const char *kick, *snare, *hat, *openHat;
};
// clang-format off
const Groove grooves[] = {
    // kick                snare               hat                 open hat
    {"x...x...x...x...", "....x.......x...", "..x...x...x...x.", "................"},  // four to the floor
    {"x.....x...x.....", "....x.......x..x", "x.x.x.x.x.x.x.x.", "..............x."},  // broken
    {"x.......x.......", "........x.......", "xoxoxoxoxoxoxoxo", "......x.......x."},  // half time
    {"x..x..x...x..x..", "....x.......x...", "x.oxx.oxx.oxx.ox", "................"},  // driving
    {"x...x.x...x...x.", "....x..x....x...", "xxxxxxxxxxxxxxxx", "..x.......x....."},  // busy
    {"x.x.....x.x.....", "....x.......x.x.", "o.x.o.x.o.x.o.x.", "...x.......x...."},  // skipping
};
// clang-format on
constexpr int GROOVES = sizeof grooves / sizeof grooves[0];

// A snare roll growing over the bar `bar` (from 1), with a kick on its last beat.
void addFill(int bar, float loudness, std::vector<NoteEvent>& out) {
  int start = (bar - 1) * 16;
  for (int s = 8; s < 16; s++)
    out.push_back({I::Snare, start + s, 1, 0, loudness * (0.35f + 0.05f * s)});
  out.push_back({I::Kick, start + 12, 1, 0, loudness});
}

struct Arranger {
  const Piece& piece;
  const std::vector<NoteEvent>& written;
  const std::vector<Chord>& writtenChords;
  const std::vector<Chord>& bridgeChords;
  Random& random;
  std::vector<NoteEvent>& notes;
  std::vector<Chord>& chords;
  int grooveCount = 0;

  int bars() const { return (int)writtenChords.size(); }
  int half() const { return bars() / 2 + 1; }
  int nextBar() const { return (int)chords.size() + 1; }

  void pushChords(const std::vector<Chord>& from, int first, int last, int transpose) {
    for (int bar = first; bar <= last; bar++) {
      Chord c = from[bar - 1];
      c.root = (c.root + transpose + 12) % 12;
      chords.push_back(c);
    }
  }

  // A groove over `count` bars from bar `at`, the next groove of the list
  // taking over halfway.
  void playGroove(int at, int count) {
    for (int part = 0; part < 2; part++) {
      const Groove& g = grooves[(piece.seed + grooveCount++) % GROOVES];
      int from = at + part * (count / 2), to = part ? at + count - 1 : at + count / 2 - 1;
      const Line lines[] = {{I::Kick, from, to, g.kick, 0.95f, 0},
                            {I::Snare, from, to, g.snare, 0.8f, 0},
                            {I::Hat, from, to, g.hat, 0.4f, 0},
                            {I::OpenHat, from, to, g.openHat, 0.3f, 0}};
      for (const Line& line : lines) notesOfLine(line, chords, random, notes);
    }
    notes.push_back({I::Crash, (at - 1) * 16, 1, 0, 0.5f});
  }

  // Written bars `from`..`to`, moved to the end, a key change of `transpose`;
  // with `ownGroove` the written drums give way to the next grooves.
  enum Melody { AsWritten, WithBrass, OnBells };
  void playWritten(int from, int to, int transpose, bool ownGroove, Melody melody) {
    int at = nextBar(), first = (from - 1) * 16, end = to * 16, shift = (at - from) * 16;
    for (NoteEvent note : written) {
      if (note.step < first || note.step >= end) continue;
      if (ownGroove && isDrum(note.instrument)) continue;
      note.step += shift;
      if (!isUnpitched(note.instrument)) note.pitch += transpose;
      if (melody == WithBrass && note.instrument == I::Lead) {
        notes.push_back({I::Brass, note.step, note.steps, note.pitch - 12, note.velocity * 0.7f});
        note.velocity *= 0.8f;
      }
      if (melody == OnBells && note.instrument == I::Lead) note.instrument = I::Bell;
      notes.push_back(note);
    }
    pushChords(writtenChords, from, to, transpose);
    if (ownGroove) playGroove(at, to - from + 1);
  }

  // The bridge: the written lines of the full texture over the bridge
  // chords, its melody on `melody`; no drums and bass for a break.
  void playBridge(int transpose, bool isBreak, Instrument melody, int octave) {
    int at = nextBar(), count = (int)bridgeChords.size();
    pushChords(bridgeChords, 1, count, transpose);
    std::vector<Chord> bridge(chords.end() - count, chords.end());
    std::vector<NoteEvent> made;
    for (const Line& line : piece.lines) {
      bool full = line.from <= bars() && line.to >= bars() && line.to - line.from >= 3;
      if (!full || isUnpitched(line.instrument) || line.instrument == I::Timpani) continue;
      if (isBreak && isBass(line.instrument)) continue;
      Line moved = line;
      moved.from = 1, moved.to = count;
      notesOfLine(moved, bridge, random, made);
    }
    notesOfLine({melody, 1, count, piece.bridgeTune, isBreak ? 0.4f : 0.55f, octave}, bridge,
                random, made);
    for (NoteEvent& note : made) {
      note.step += (at - 1) * 16;
      if (isBreak && note.instrument == I::Pad) note.velocity *= 1.2f;
      notes.push_back(note);
    }
    if (!isBreak) playGroove(at, count);
  }

  void endSection(float loudness) { addFill((int)chords.size(), loudness, notes); }
};

// Replaces the written notes and chords by the arranged ones.
void arrange(const Piece& piece, std::vector<NoteEvent>& notes, std::vector<Chord>& chords,
             float stepSeconds, Random& random) {
  const std::vector<NoteEvent> written = notes;
  const std::vector<Chord> writtenChords = chords, bridgeChords = parseChords(piece.bridge);
  notes.clear();
  chords.clear();
  Arranger a{piece, written, writtenChords, bridgeChords, random, notes, chords};
  int bars = a.bars(), half = a.half();
  float barSeconds = 16 * stepSeconds;
  a.playWritten(1, bars, 0, false, Arranger::AsWritten);  // theme
  a.playBridge(0, false, I::Lead, 5);
  a.endSection(0.7f);
  a.playWritten(half, bars, piece.lift, true, Arranger::WithBrass);  // lift
  a.endSection(0.75f);
  a.playBridge(0, true, I::Bell, 5);  // break
  a.endSection(0.6f);
  int closing = bars - half + 1;
  if ((chords.size() + closing) * barSeconds < LEAST_ARRANGED_SECONDS) {
    a.playBridge(piece.lift, false, I::Lead, 5);  // a second bridge, lifted
    a.endSection(0.7f);
  }
  a.playWritten(half, bars, 0, true, Arranger::OnBells);  // return
  a.endSection(0.8f);
}

// The arranged sections repeat written bars note for note, so most notes of
// the seed-free instruments come more than once. Each is rendered once and
// kept until its last use.
class NoteCache {
 public:
  explicit NoteCache(const std::vector<NoteEvent>& notes) {
    for (const NoteEvent& note : notes)
      if (!dependsOnSeed(note.instrument)) entries[keyOf(note)].usesLeft++;
  }

  // Calls `use` with the note's signal, rendering it only on its first use.
  template <typename Use>
  void play(const NoteEvent& note, float stepSeconds, uint32_t seed, Use use) {
    auto render = [&] {
      return renderNote(note.instrument, note.pitch, note.steps * stepSeconds, note.velocity, seed);
    };
    if (dependsOnSeed(note.instrument)) return use(render());
    auto found = entries.find(keyOf(note));
    Entry& entry = found->second;
    if (entry.signal.empty()) entry.signal = render();
    use(entry.signal);
    if (--entry.usesLeft == 0) entries.erase(found);
  }

 private:
  using Key = std::tuple<Instrument, float, int, float>;
  struct Entry {
    int usesLeft = 0;
    Signal signal;
  };
  static Key keyOf(const NoteEvent& n) { return {n.instrument, n.pitch, n.steps, n.velocity}; }
  std::map<Key, Entry> entries;
};

// Every track peaks at -3 dBFS at most once decoded: the game counts on it to
// leave the effects their headroom (src/base/mix_budget.cpp). The encoder
// adds up to a dB to the peaks, so the limit here is -4 dBFS. The mix,
// its peak brought to full scale, is driven 3.5 dB further into a look-ahead
// limiter at that ceiling, which keeps the music's
// loudness with its loudest moments held down.
constexpr float MUSIC_CEILING = 0.631f, MASTER_DRIVE = 1.5f;
constexpr int LOOK_AHEAD = 96;   // frames (2 ms) over which the gain falls before a peak
constexpr float RELEASE = 0.9997f;  // per frame: the gain comes back over some 80 ms

// The gain each frame needs (the ceiling over its louder side), its minimum
// over LOOK_AHEAD frames either side, averaged over LOOK_AHEAD frames: a gain
// that is below what every peak needs and glides into it; then released
// slowly. A looping piece's frames wrap round, so its join stays seamless.
void limit(Rendered& music, bool loops) {
  const size_t n = music.left.size();
  if (n == 0) return;
  const long L = LOOK_AHEAD;
  auto frame = [&](long i) -> size_t {
    if (loops) return (size_t)((i % (long)n + (long)n) % (long)n);
    return (size_t)std::clamp(i, 0L, (long)n - 1);
  };
  auto need = [&](size_t i) {
    float p = std::max(std::fabs(music.left[i]), std::fabs(music.right[i]));
    return p > MUSIC_CEILING ? MUSIC_CEILING / p : 1.0f;
  };
  // Minimum over [i - L, i + L] with a monotonic queue, for i from -L to n + L.
  std::vector<float> lowest(n + 2 * L);
  std::vector<std::pair<long, float>> queue;
  size_t head = 0;
  for (long j = -2 * L; j < (long)n + 2 * L; j++) {
    float g = need(frame(j));
    while (queue.size() > head && queue.back().second >= g) queue.pop_back();
    queue.push_back({j, g});
    long centre = j - L;
    while (queue[head].first < centre - L) head++;
    if (centre >= -L && centre < (long)n + L) lowest[centre + L] = queue[head].second;
  }
  // Averaged over L frames around each frame.
  std::vector<float> gain(n);
  double sum = 0;
  for (long k = L / 2; k < L / 2 + L; k++) sum += lowest[k];
  for (size_t i = 0; i < n; i++) {
    // lowest[i + L] is frame i; the window is frames i - L/2 .. i + L/2 - 1.
    gain[i] = (float)(sum / L);
    sum += lowest[i + L + L / 2] - lowest[i + L / 2];
  }
  // Release: the gain rises back slowly, never above what the frame needs;
  // a looping piece goes round twice so its start follows its end.
  float g = 1;
  for (int pass = loops ? 0 : 1; pass < 2; pass++)
    for (size_t i = 0; i < n; i++) {
      g = std::min(gain[i], 1 - (1 - g) * RELEASE);
      if (pass == 1) gain[i] = g;
    }
  for (size_t i = 0; i < n; i++) {
    music.left[i] = std::clamp(music.left[i] * gain[i], -MUSIC_CEILING, MUSIC_CEILING);
    music.right[i] = std::clamp(music.right[i] * gain[i], -MUSIC_CEILING, MUSIC_CEILING);
  }
}

Rendered renderPiece(const Piece& piece) {
  std::vector<Chord> chords = parseChords(piece.chords);
  Random random(piece.seed);
  std::vector<NoteEvent> notes;
  for (const Line& line : piece.lines) notesOfLine(line, chords, random, notes);
  for (const Tune& tune : piece.tunes) notesOfTune(tune, random, notes);
  float stepSeconds = 60.0f / piece.bpm / 4;
  if (piece.loops) arrange(piece, notes, chords, stepSeconds, random);
  // The melody sounds in the piece's own voice.
  for (NoteEvent& note : notes)
    if (note.instrument == I::Lead) note.instrument = piece.voice;
  bubblesOf(piece, chords, random, notes);

  size_t length = (size_t)framesOf(chords.size() * 16 * stepSeconds);
  Mix mix(length + framesOf(TAIL_SECONDS));
  uint32_t seed = piece.seed * 7919u;
  NoteCache cache(notes);
  for (const NoteEvent& note : notes) {
    cache.play(note, stepSeconds, seed++, [&](const Signal& sound) {
      mix.add(sound, (size_t)framesOf(note.step * stepSeconds), mixPlaceOf(note.instrument));
    });
  }
  mix.applyEffects(framesOf(3 * stepSeconds));

  Rendered out{std::move(mix.left), std::move(mix.right)};
  if (piece.loops) {
    // What rings on past the last bar belongs to the start of the next round.
    for (Signal* side : {&out.left, &out.right}) {
      for (size_t i = length; i < side->size(); i++) (*side)[i - length] += (*side)[i];
      side->resize(length);
    }
  } else {
    size_t end = out.left.size();
    while (end > 1 && std::fabs(out.left[end - 1]) < 1e-4f && std::fabs(out.right[end - 1]) < 1e-4f)
      end--;
    out.left.resize(end);
    out.right.resize(end);
    fadeEnds(out.left, 0, 0.3f);
    fadeEnds(out.right, 0, 0.3f);
  }
  // Master: both sides to one peak, pushed MASTER_DRIVE into the limiter.
  float peak = 1e-6f;
  for (const Signal* side : {&out.left, &out.right})
    for (float v : *side) peak = std::max(peak, std::fabs(v));
  for (Signal* side : {&out.left, &out.right})
    for (float& v : *side) v *= MASTER_DRIVE / peak;
  limit(out, piece.loops);
  return out;
}

}  // namespace

bool writeMusic(const std::string& dir) {
  std::vector<Piece> all = pieces();
  std::vector<char> written(all.size(), 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < all.size(); i++)
    workers.emplace_back([&, i] {
      Rendered piece = renderPiece(all[i]);
      written[i] = writeMp3(dir + "/" + all[i].file, piece.left, piece.right);
    });
  for (std::thread& worker : workers) worker.join();
  return std::all_of(written.begin(), written.end(), [](char ok) { return ok != 0; });
}

bool writeAudio(const std::string& dir) { return writeSounds(dir) && writeMusic(dir); }
