// Starting the sound drivers quietly (see quietsound.h). Allegro 4.4 probes
// ALSA through its driver modules, and alsa-lib prints each failure of that
// probe (no card, no "default" PCM) straight to stderr through its error
// handler; the handler is process-wide, so replacing it here also covers the
// modules Allegro loads.
#include "base/quietsound.h"

#include <alsa/asoundlib.h>
#include <allegro.h>

#include <cstdio>

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool installSoundQuietly() {
  snd_lib_error_set_handler(ignoreAlsaError);
  // Each voice at half of full scale (Allegro's default): loud enough for a
  // heavy fight to sound like one; the effects share the headroom left over
  // the music (mix_budget.h), so their pile never clips.
  set_volume_per_voice(1);
  // With no sound card this picks the silent driver and every sound call
  // stays harmless.
  install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
  snd_lib_error_set_handler(nullptr);
  bool audible = digi_driver && digi_driver->id != DIGI_NONE;
  if (!audible) std::fprintf(stderr, "Quellbane: no sound device found; playing silently\n");
  return audible;
}
