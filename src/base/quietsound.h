// Starting Allegro's sound without alsa-lib's complaints on a machine that has
// no sound card: one line says the game plays silently instead.
#pragma once

// install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT) with alsa-lib's error
// reports held back while Allegro probes its drivers. Returns true when a
// real digital sound driver was found.
bool installSoundQuietly();
