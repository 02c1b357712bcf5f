// The instruments of the generated music (see audio_instruments.h).
#include "audio_instruments.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// Fills `seconds` of signal from a per-sample function of time.
template <typename F>
Signal make(float seconds, F at) {
  // At least one sample is allocated, so a zero or very short length still gives a non-empty
  // signal.
  Signal signal(std::max(1, framesOf(seconds)));
  // Time comes from the sample index, not a running sum, so rounding errors do not pile up over
  // long notes. The function is called once per sample in rising order. The instruments rely on
  // this, because their oscillators, filters and noise sources carry state from one call to the
  // next.
  for (size_t i = 0; i < signal.size(); i++) signal[i] = at((float)i / RATE);
  return signal;
}

// Six detuned square waves, high-passed: the metallic body of hats and cymbals.
struct Metal {
  // Each square keeps its own phase between calls, so one Metal must last for the whole note and
  // be stepped once per sample.
  Oscillator squares[6];
  float at() {
    static const float hz[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    float sum = 0;
    // The 2.1 factor shifts the whole cluster up without changing its ratios: 205.3 becomes about
    // 431 Hz and 800 becomes 1680 Hz.
    for (int i = 0; i < 6; i++) sum += squares[i].pulse(hz[i] * 2.1f, 0.5f);
    return sum / 6;
  }
};

Signal kick(float velocity, uint32_t seed) {
  Random noise(seed);
  Oscillator body;
  return make(0.45f, [&](float t) {
    // The pitch drops from 165 Hz at the start to about 89 Hz after 0.03 s, then settles towards
    // 45 Hz. The fast fall gives the thump.
    float hz = 45 + 120 * std::exp(-t / 0.03f);
    float click = noise.bipolar() * strike(t, 0.0003f, 0.003f) * 0.4f;
    // Body and click are summed before the clipper so that they saturate together. Velocity is
    // applied after it, so a quiet kick keeps the same tone as a loud one.
    return velocity * softClip(1.5f * (body.sine(hz) * strike(t, 0.001f, 0.22f) + click));
  });
}

Signal heart(float velocity) {
  Oscillator lub, dub;
  Filter soften;
  return make(0.6f, [&](float t) {
    float first = lub.sine(55 + 30 * std::exp(-t / 0.04f)) * strike(t, 0.004f, 0.09f);
    float u = t - 0.16f;
    // The second beat stays silent until 0.16 s. The test also keeps its pitch formula in range:
    // at t = 0, u is -0.16, and the exponential would be about 55, asking for roughly 1700 Hz. Its
    // oscillator is not stepped before then, so the beat starts from a fresh phase.
    float second = u > 0 ? dub.sine(65 + 30 * std::exp(-u / 0.04f)) * strike(u, 0.004f, 0.08f) : 0;
    return velocity * soften.lowpass(first + 0.7f * second, 400, 0.2f);
  });
}

Signal snare(float velocity, uint32_t seed) {
  Random noise(seed);
  Oscillator low, high;
  Filter rattle, air;
  return make(0.35f, [&](float t) {
    // One noise value is drawn per sample and shared by both filters, so the two bands are parts
    // of the same rattle.
    float white = noise.bipolar();
    float tone = (low.sine(180) + 0.5f * high.sine(330)) * strike(t, 0.001f, 0.06f);
    float wires = (rattle.bandpass(white, 2500, 0.2f) + 0.5f * air.highpass(white, 6000, 0.1f)) *
                  strike(t, 0.001f, 0.13f);
    return velocity * (0.6f * tone + 1.2f * wires);
  });
}

Signal clap(float velocity, uint32_t seed) {
  Random noise(seed);
  Filter band;
  return make(0.4f, [&](float t) {
    float level = 0;
    // Three short bursts, at 0, 11 and 23 ms, imitate hands that do not quite land together.
    // Taking the maximum instead of the sum keeps overlapping bursts from building up in level.
    for (float at : {0.0f, 0.011f, 0.023f}) level = std::max(level, strike(t - at, 0.0005f, 0.005f));
    // The longer tail starts with the last burst at 0.6 of its height, so the sharp burst is heard
    // first and the tail takes over as it dies.
    level = std::max(level, 0.6f * strike(t - 0.023f, 0.001f, 0.12f));
    return velocity * 1.6f * band.bandpass(noise.bipolar(), 1200, 0.3f) * level;
  });
}

// Serves both the closed and the open hat, which differ only in the decay and buffer length chosen
// in renderNote.
Signal hat(float velocity, uint32_t seed, float decay, float seconds) {
  Random noise(seed);
  Metal metal;
  Filter bright;
  return make(seconds, [&](float t) {
    float source = metal.at() + 0.5f * noise.bipolar();
    return velocity * bright.highpass(source, 7000, 0.2f) * strike(t, 0.0005f, decay);
  });
}

Signal crash(float velocity, uint32_t seed) {
  Random noise(seed);
  Metal metal;
  Filter bright;
  return make(2.5f, [&](float t) {
    float source = 0.6f * metal.at() + noise.bipolar();
    return velocity * 0.8f * bright.highpass(source, 5000, 0.1f) * strike(t, 0.001f, 0.9f);
  });
}

Signal timpani(float hz, float velocity, uint32_t seed) {
  Random noise(seed);
  Oscillator skin, overtone;
  Filter thump;
  return make(1.5f, [&](float t) {
    // The skin starts 5% sharp and relaxes to pitch. Both partials use the same bend, so their 1.5
    // ratio holds throughout: for 100 Hz they start at 105 and 157.5 Hz.
    float bend = 1 + 0.05f * std::exp(-t / 0.05f);
    float body = skin.sine(hz * bend) + 0.4f * overtone.sine(hz * 1.5f * bend);
    float hit = thump.lowpass(noise.bipolar(), 800, 0.2f) * strike(t, 0.0005f, 0.02f);
    return velocity * (body * strike(t, 0.002f, 0.6f) + hit);
  });
}

// Notes with a held part: the gate opens for `seconds`, then a release.
Signal sub(float hz, float seconds, float velocity) {
  Oscillator a, b;
  // The 0.05 s added to the buffer is also the gate's release time, and the gate gets the padded
  // length. Change these together, or the release no longer fits the end of the buffer.
  return make(seconds + 0.05f, [&](float t) {
    return velocity * (a.sine(hz) + 0.2f * b.sine(2 * hz)) * gate(t, seconds + 0.05f, 0.005f, 0.05f);
  });
}

Signal bass(float hz, float seconds, float velocity) {
  Oscillator a, b;
  Filter tone;
  return make(seconds + 0.03f, [&](float t) {
    float source = a.saw(hz) + 0.5f * b.pulse(hz * 0.5f, 0.5f);
    // Velocity sets brightness as well as loudness. At velocity 1 the cutoff starts at 1980 Hz, at
    // 0.5 it starts at 1080 Hz, and both fall towards 180 Hz.
    float cutoff = 180 + 1800 * velocity * std::exp(-t / 0.12f);
    return velocity * tone.lowpass(source, cutoff, 0.4f) * gate(t, seconds + 0.03f, 0.003f, 0.03f);
  });
}

Signal acidBass(float hz, float seconds, float velocity) {
  Oscillator a;
  Filter tone;
  return make(seconds + 0.03f, [&](float t) {
    float cutoff = 200 + 3000 * velocity * std::exp(-t / 0.1f);
    // Filtering comes before clipping, so the sweeping filter peak is what drives the distortion.
    // The 0.85 is far above the setting used by the other instruments and gives the squelch.
    float wet = softClip(2 * tone.lowpass(a.saw(hz), cutoff, 0.85f));
    return velocity * wet * gate(t, seconds + 0.03f, 0.002f, 0.03f);
  });
}

Signal dirtBass(float hz, float seconds, float velocity) {
  Oscillator a, b, c;
  Filter pre, post;
  return make(seconds + 0.04f, [&](float t) {
    float source = a.saw(hz * 0.996f) + b.saw(hz * 1.004f) + c.sine(hz * 0.5f);
    // The first filter limits the harmonics that reach the clipper, and the second tames those the
    // clipper adds. The two saws beat slowly: at 100 Hz they run at 99.6 and 100.4 Hz, 0.8 beats a
    // second.
    float driven = softClip(3 * pre.lowpass(source, 1200, 0.3f));
    return velocity * post.lowpass(driven, 3000, 0.1f) * gate(t, seconds + 0.04f, 0.003f, 0.04f);
  });
}

Signal pad(float hz, float seconds, float velocity) {
  // Offsets in semitones. The last is an octave down and must stay at index 5, because the mixing
  // loop halves that voice by its index.
  const float detunes[6] = {-0.12f, -0.05f, 0.0f, 0.05f, 0.12f, -12.0f};
  Oscillator saws[6], drift;
  Filter tone;
  float length = seconds + 0.9f;
  float voiceHz[6];
  // Twelve semitones double the frequency, so -12 gives exactly half of hz and 0.12 gives about
  // 1.007 times hz. Computed once here to keep the power function out of the sample loop.
  for (int i = 0; i < 6; i++) voiceHz[i] = hz * std::exp2(detunes[i] / 12);
  return make(length, [&](float t) {
    float sum = 0;
    for (int i = 0; i < 6; i++) sum += saws[i].saw(voiceHz[i]) * (i == 5 ? 0.5f : 1);
    float cutoff = 900 + 400 * drift.sine(0.3f);
    return velocity * 0.25f * tone.lowpass(sum, cutoff, 0.2f) * gate(t, length, 0.35f, 0.9f);
  });
}

// Karplus-Strong: a burst of noise circulating in a delay line one period
// long, softened on every pass like a plucked string.
Signal pluck(float hz, float velocity, uint32_t seed) {
  Random noise(seed);
  // The delay line holds whole samples, so the period is truncated: 100.7 becomes 100. The floor
  // of 2 keeps the line non-empty and the modulo below valid for very high notes.
  int period = std::max(2, (int)(RATE / hz));
  Signal line(period);
  OnePole shape;
  float brightness = OnePole::coefficientFor(1500 + 5000 * velocity);
  // Harder plucks start from a brighter burst, so velocity changes the tone as well as the final
  // level.
  for (float& v : line) v = shape.lowpass(noise.bipolar(), brightness);
  Signal out(framesOf(1.2f));
  float previous = 0;
  for (size_t i = 0; i < out.size(); i++) {
    float& slot = line[i % period];
    // Averaging two neighbours dulls the high harmonics first, and 0.996 makes everything lose a
    // little on each trip. A 200 Hz note makes about 240 trips in 1.2 s, which leaves at most
    // about 0.38 of its level. Higher notes make more trips and so die sooner.
    float value = 0.996f * 0.5f * (slot + previous);
    // The old sample must be saved before the slot is overwritten, so that the next average uses
    // two values from the previous trip.
    previous = slot;
    slot = value;
    out[i] = value * velocity;
  }
  // The string may still be ringing when the buffer stops, so the end is faded to avoid a click.
  // The start is left sharp.
  fadeEnds(out, 0.0f, 0.05f);
  return out;
}

Signal bell(float hz, float velocity) {
  Oscillator carrier, modulator;
  return make(2.5f, [&](float t) {
    float index = 2.0f * std::exp(-t / 0.3f) + 0.3f;
    // The modulator is added to the carrier's phase, which is counted in cycles and so scaled by
    // TAU. The phase is read directly here, so the carrier has to be advanced by hand afterwards;
    // without that it would stand still. The 3.5 ratio gives inharmonic partials, and the falling
    // index mellows them as the bell rings.
    float value = std::sin(TAU * carrier.phase + index * modulator.sine(hz * 3.5f));
    carrier.advance(hz);
    return velocity * 0.5f * value * strike(t, 0.002f, 1.0f);
  });
}

// Returns a factor to multiply a frequency by, within 1.5% of 1: a 440 Hz note swings between
// about 433 and 447 Hz. The depth grows from zero over the 0.3 s after the delay, so short notes
// stay steady.
float vibrato(float t, float delay) { return 1 + 0.015f * smoothStep(t, delay, delay + 0.3f) * std::sin(TAU * 5.5f * t); }

Signal lead(float hz, float seconds, float velocity) {
  Oscillator a, b;
  Filter tone;
  float length = seconds + 0.12f;
  return make(length, [&](float t) {
    float f = hz * vibrato(t, 0.2f);
    float source = 0.6f * a.saw(f) + 0.4f * b.pulse(f * 1.003f, 0.3f);
    float cutoff = 2500 + 1500 * std::exp(-t / 0.2f);
    return velocity * 0.6f * tone.lowpass(source, cutoff, 0.25f) * gate(t, length, 0.01f, 0.12f);
  });
}

// A breathy flute: a sine with a touch of its octave, a slow vibrato and the
// air of the player's breath, loudest at the start of the note.
Signal flute(float hz, float seconds, float velocity) {
  Oscillator tone, octave;
  // The seed is fixed, so the same flute note renders identically each time. This is why
  // dependsOnSeed can leave the flute out.
  Random breath(7);
  Filter air;
  float length = seconds + 0.15f;
  return make(length, [&](float t) {
    float f = hz * (1 + 0.01f * smoothStep(t, 0.15f, 0.5f) * std::sin(TAU * 4.8f * t));
    // The breath is filtered around the note's octave, so it follows the pitch. Its weight falls
    // from 0.30 at the start to 0.05 while the note is held.
    float chiff = air.bandpass(breath.bipolar(), hz * 2, 0.3f) * (0.05f + 0.25f * std::exp(-t / 0.05f));
    float body = 0.8f * tone.sine(f) + 0.12f * octave.sine(2 * f);
    return velocity * 0.55f * (body + chiff) * gate(t, length, 0.04f, 0.14f);
  });
}

// A reed: mostly odd harmonics (a square wave, softened), a short swell into
// the note and a darker tone as it is held.
Signal reed(float hz, float seconds, float velocity) {
  Oscillator square, sub;
  Filter tone;
  float length = seconds + 0.1f;
  return make(length, [&](float t) {
    float f = hz * vibrato(t, 0.3f);
    float source = square.pulse(f, 0.5f) + 0.25f * sub.sine(f);
    // At velocity 1 the cutoff starts at 2300 Hz, rises to about 2730 Hz by 0.03 s as the swell
    // completes, then sinks towards 1400 Hz.
    float cutoff = 900 + 1400 * velocity * std::exp(-t / 0.6f) + 500 * smoothStep(t, 0, 0.03f);
    return velocity * 0.5f * tone.lowpass(source, cutoff, 0.35f) * gate(t, length, 0.025f, 0.1f);
  });
}

// A glassy electric piano by phase modulation: a bright bell-like strike on a
// round tone that rings down.
Signal glass(float hz, float seconds, float velocity) {
  Oscillator carrier, modulator, tine;
  float length = seconds + 0.6f;
  return make(length, [&](float t) {
    float index = 1.4f * std::exp(-t / 0.25f) + 0.25f;
    // Carrier and modulator share one frequency, so the partials stay harmonic and the tone is
    // round, unlike the bell's 3.5 ratio.
    float body = std::sin(TAU * carrier.phase + index * modulator.sine(hz));
    carrier.advance(hz);
    float strikeTone = tine.sine(hz * 7.02f) * 0.25f * std::exp(-t / 0.04f);
    // The strike envelope keeps decaying under the gate, so a long note fades even while held, and
    // the gate only cuts short what is left.
    return velocity * 0.6f * (body + strikeTone) * strike(t, 0.002f, 0.9f) *
           gate(t, length, 0.002f, 0.3f);
  });
}

// The final fight's lead: two squares a fifth apart, driven into a clipper
// and filtered, hard and snarling.
Signal driven(float hz, float seconds, float velocity) {
  Oscillator low, fifth;
  Filter tone;
  float length = seconds + 0.08f;
  return make(length, [&](float t) {
    float f = hz * vibrato(t, 0.15f);
    // 1.4983 is the equal-tempered fifth, seven semitones. Clipping the sum, not each square
    // alone, makes the two interact and adds tones of their own, including one near an octave
    // below.
    float source = low.pulse(f, 0.45f) + 0.6f * fifth.pulse(f * 1.4983f, 0.5f);
    float dirty = softClip(2.5f * source);
    return velocity * 0.4f * tone.lowpass(dirty, 1800 + 2200 * std::exp(-t / 0.15f), 0.3f) *
           gate(t, length, 0.005f, 0.08f);
  });
}

// Survival's lead: a pulse whose width sweeps slowly, thin to hollow.
Signal pulseLead(float hz, float seconds, float velocity) {
  Oscillator pulse, sweep;
  Filter tone;
  float length = seconds + 0.1f;
  return make(length, [&](float t) {
    // The width moves between 0.12 and 0.48 three times a second, so it stays clear of zero, where
    // the pulse would vanish.
    float width = 0.3f + 0.18f * sweep.sine(3.0f);
    float source = pulse.pulse(hz * vibrato(t, 0.2f), width);
    return velocity * 0.5f * tone.lowpass(source, 3200, 0.2f) * gate(t, length, 0.008f, 0.1f);
  });
}

Signal brass(float hz, float seconds, float velocity) {
  Oscillator saws[3];
  Filter tone;
  const float detunes[3] = {-0.06f, 0.0f, 0.06f};
  float detune[3];
  for (int i = 0; i < 3; i++) detune[i] = std::exp2(detunes[i] / 12);
  float length = seconds + 0.15f;
  return make(length, [&](float t) {
    float f = hz * vibrato(t, 0.25f);
    float sum = 0;
    for (int i = 0; i < 3; i++) sum += saws[i].saw(f * detune[i]);
    float opening = smoothStep(t, 0, 0.05f);
    // The cutoff opens from 500 to 3000 Hz in the first 0.05 s, then eases back to 1800 Hz by 0.4
    // s. The next line scales it by velocity: at 0.5 the held value is 1440 Hz.
    float cutoff = 500 + 2500 * opening - 1200 * smoothStep(t, 0.05f, 0.4f);
    return velocity * 0.35f * tone.lowpass(sum, cutoff * (0.6f + 0.4f * velocity), 0.2f) *
           gate(t, length, 0.03f, 0.15f);
  });
}

// Two buzzing voices through the formants of an open "ah".
Signal choir(float hz, float seconds, float velocity) {
  Oscillator voices[2];
  // Resonators keep state, so each voice needs its own set of three.
  Resonator f1[2], f2[2], f3[2];
  float length = seconds + 0.8f;
  Signal out = make(length, [&](float t) {
    float sum = 0;
    for (int v = 0; v < 2; v++) {
      // The voices are detuned in opposite directions and the second runs its vibrato 0.1 s ahead,
      // so they do not move in step and sound like two singers.
      float f = hz * (v ? 1.004f : 0.996f) * vibrato(t + v * 0.1f, 0.3f);
      float shaped = f1[v].run(voices[v].saw(f), 750, 90);
      shaped = f2[v].run(shaped, 1200, 110);
      sum += f3[v].run(shaped, 2600, 160);
    }
    return sum * gate(t, length, 0.4f, 0.8f);
  });
  // The level after three resonators in series varies with how the note's harmonics meet the
  // formants, so the peak is set afterwards. Velocity belongs here because normalising would
  // cancel it inside the loop.
  normalise(out, 0.5f * velocity);
  return out;
}

Signal bubble(float hz, float velocity) {
  Oscillator tone;
  return make(0.15f, [&](float t) {
    // The pitch rises from hz at the start towards an octave above, reaching about 1.63 times hz
    // after 0.02 s.
    return velocity * tone.sine(hz * (2 - std::exp(-t / 0.02f))) * strike(t, 0.002f, 0.05f);
  });
}

}  // namespace

// The four numbers in each row fill MixPlace in its declared field order, so reordering those
// fields would change the meaning of the whole table.
MixPlace mixPlaceOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Kick: return {1.0f, 0.0f, 0.05f, 0.0f};
    case Instrument::Heart: return {0.9f, 0.0f, 0.2f, 0.0f};
    case Instrument::Snare: return {0.7f, 0.05f, 0.25f, 0.0f};
    case Instrument::Clap: return {1.0f, -0.05f, 0.3f, 0.0f};
    case Instrument::Hat: return {0.8f, 0.3f, 0.1f, 0.0f};
    case Instrument::OpenHat: return {0.6f, 0.3f, 0.15f, 0.0f};
    case Instrument::Crash: return {0.45f, -0.2f, 0.3f, 0.0f};
    case Instrument::Timpani: return {0.45f, 0.0f, 0.35f, 0.0f};
    case Instrument::Sub: return {0.45f, 0.0f, 0.0f, 0.0f};
    case Instrument::Bass: return {0.6f, 0.0f, 0.05f, 0.0f};
    case Instrument::AcidBass: return {0.45f, 0.0f, 0.1f, 0.15f};
    case Instrument::DirtBass: return {0.45f, 0.0f, 0.05f, 0.0f};
    case Instrument::Pad: return {0.55f, 0.0f, 0.5f, 0.0f};
    case Instrument::Pluck: return {0.9f, 0.35f, 0.35f, 0.3f};
    case Instrument::Bell: return {0.5f, -0.35f, 0.5f, 0.3f};
    case Instrument::Lead: return {0.7f, 0.1f, 0.3f, 0.35f};
    case Instrument::Flute: return {0.75f, 0.1f, 0.45f, 0.35f};
    case Instrument::Reed: return {0.7f, 0.1f, 0.3f, 0.3f};
    case Instrument::Glass: return {0.75f, 0.1f, 0.35f, 0.35f};
    case Instrument::Driven: return {0.55f, 0.1f, 0.25f, 0.3f};
    case Instrument::PulseLead: return {0.6f, 0.1f, 0.3f, 0.35f};
    case Instrument::Brass: return {0.45f, -0.1f, 0.35f, 0.1f};
    case Instrument::Choir: return {0.7f, 0.0f, 0.6f, 0.0f};
    case Instrument::Bubble: return {0.25f, 0.0f, 0.5f, 0.4f};
  }
  // Reached only by a value with no case above. With no default label, compilers can warn about an
  // instrument missing from the switch.
  return {0.5f, 0.0f, 0.2f, 0.0f};
}

// Must agree with renderNote: the instruments listed are exactly those given the seed there. A new
// one that uses the seed has to be added, since the default answers false.
bool dependsOnSeed(Instrument instrument) {
  switch (instrument) {
    case Instrument::Kick: case Instrument::Snare: case Instrument::Clap: case Instrument::Hat:
    case Instrument::OpenHat: case Instrument::Crash: case Instrument::Timpani:
    case Instrument::Pluck:
      return true;
    default:
      return false;
  }
}

// Not each instrument uses each argument: the drums other than the timpani ignore pitch, and
// struck or plucked sounds such as the bell have their own fixed length. Held notes come back
// longer than `seconds` because of their release; a one-second pad lasts 1.9 s.
Signal renderNote(Instrument instrument, float pitch, float seconds, float velocity,
                  uint32_t seed) {
  float hz = midiToHz(pitch);
  switch (instrument) {
    case Instrument::Kick: return kick(velocity, seed);
    case Instrument::Heart: return heart(velocity);
    case Instrument::Snare: return snare(velocity, seed);
    case Instrument::Clap: return clap(velocity, seed);
    case Instrument::Hat: return hat(velocity, seed, 0.035f, 0.12f);
    case Instrument::OpenHat: return hat(velocity, seed, 0.25f, 0.5f);
    case Instrument::Crash: return crash(velocity, seed);
    case Instrument::Timpani: return timpani(hz, velocity, seed);
    case Instrument::Sub: return sub(hz, seconds, velocity);
    case Instrument::Bass: return bass(hz, seconds, velocity);
    case Instrument::AcidBass: return acidBass(hz, seconds, velocity);
    case Instrument::DirtBass: return dirtBass(hz, seconds, velocity);
    case Instrument::Pad: return pad(hz, seconds, velocity);
    case Instrument::Pluck: return pluck(hz, velocity, seed);
    case Instrument::Bell: return bell(hz, velocity);
    case Instrument::Lead: return lead(hz, seconds, velocity);
    case Instrument::Flute: return flute(hz, seconds, velocity);
    case Instrument::Reed: return reed(hz, seconds, velocity);
    case Instrument::Glass: return glass(hz, seconds, velocity);
    case Instrument::Driven: return driven(hz, seconds, velocity);
    case Instrument::PulseLead: return pulseLead(hz, seconds, velocity);
    case Instrument::Brass: return brass(hz, seconds, velocity);
    case Instrument::Choir: return choir(hz, seconds, velocity);
    case Instrument::Bubble: return bubble(hz, velocity);
  }
  // An unlisted instrument gives one silent sample, so the result is still not empty.
  return Signal(1, 0.0f);
}

}  // namespace audio
