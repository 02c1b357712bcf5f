// The instruments of the generated music: each renders one note as a mono
// signal, release tail included, and carries its place in the mix.
#pragma once

#include <cstdint>

#include "audio_synth.h"

namespace audio {

enum class Instrument {
  Kick,
  Heart,  // a soft double thump, the organ's pulse
  Snare,
  Clap,
  Hat,
  OpenHat,
  Crash,
  Timpani,
  Sub,       // sine bass
  Bass,      // round filtered bass
  AcidBass,  // squelchy resonant bass
  DirtBass,  // driven, for the final level
  Pad,
  Pluck,  // plucked string
  Bell,
  Lead,  // the melody line; each piece plays it on a voice of its own:
  Flute,     // breathy and soft (the menu, the dream)
  Reed,      // hollow, clarinet-like (the stomach)
  Glass,     // a glassy electric piano (the brain)
  Driven,    // two clipped squares a fifth apart (the final cell)
  PulseLead, // a pulse whose width sweeps (survival)
  Brass,
  Choir,
  Bubble,  // a soft rising bloop
};

// Where an instrument sits: level, pan (-1 left .. 1 right) and how much of
// it goes to the reverb and to the echo.
struct MixPlace {
  float gain, pan, reverb, echo;
};
MixPlace mixPlaceOf(Instrument instrument);

// Whether a note of the instrument changes with its seed (drums and plucks
// draw noise); every other instrument gives the same signal for the same
// pitch, length and velocity, so a piece may render such a note once.
bool dependsOnSeed(Instrument instrument);

// One note: `pitch` in MIDI numbers (drums ignore it), `seconds` held,
// `velocity` 0..1. `seed` varies the noise of drums from hit to hit.
Signal renderNote(Instrument instrument, float pitch, float seconds, float velocity,
                  uint32_t seed);

}  // namespace audio
