// The game's sound effects, each synthesized from oscillators, noise and
// filters, and written as 16-bit mono WAV files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "audio.h"
#include "audio_synth.h"

using namespace audio;

namespace {

// Renders `seconds` of sound, one call of `at` per sample with the time.
Signal render(float seconds, const std::function<float(float)>& at) {
  Signal signal(framesOf(seconds));
  for (size_t i = 0; i < signal.size(); i++) signal[i] = at((float)i / RATE);
  return signal;
}

// Every sample keeps this much below full scale: a heavy fight plays a dozen
// of them at once over the music, and the mixer clips what they add up to.
constexpr float SAMPLE_HEADROOM = 0.75f;

// Drive into a soft clipper, then bring the peak to `peak` of the headroom,
// with a short fade at the end so no sample stops on a click.
Signal finish(Signal signal, float drive, float peak) {
  for (float& v : signal) v = softClip(v * drive);
  normalise(signal, peak * SAMPLE_HEADROOM);
  fadeEnds(signal, 0.0f, 0.01f);
  return signal;
}

// A bell-like tone by phase modulation: bright at the strike, mellowing as it rings.
struct Bell {
  Oscillator carrier, modulator;
  float at(float t, float hz, float ratio, float index, float decay) {
    float mod = modulator.sine(hz * ratio) * index * std::exp(-t / (decay * 0.3f));
    float value = std::sin(TAU * carrier.phase + mod);
    carrier.advance(hz);
    return value * strike(t, 0.002f, decay);
  }
};

// A crisp energy bolt: a bright tone diving from high to low, a thump and a click.
Signal blaster() {
  Random noise(11);
  Oscillator body, edge, sub;
  Filter tone;
  OnePole clickFilter;
  float clickCoefficient = OnePole::coefficientFor(2500);
  return finish(render(0.34f,
                       [&](float t) {
                         float pitch = 170 + 1500 * std::exp(-t / 0.045f);
                         float wobble = 1 + 0.02f * std::sin(TAU * 38 * t);
                         float wave = 0.6f * body.pulse(pitch * wobble, 0.3f + 0.4f * t) +
                                      0.4f * edge.saw(pitch * 1.007f);
                         float bright =
                             tone.lowpass(wave, 1200 + 9000 * std::exp(-t / 0.06f), 0.35f);
                         float thump = sub.sine(60 + 90 * std::exp(-t / 0.02f)) *
                                       strike(t, 0.001f, 0.035f);
                         float click = clickFilter.highpass(noise.bipolar(), clickCoefficient) *
                                       strike(t, 0.0005f, 0.004f);
                         return 0.8f * bright * strike(t, 0.002f, 0.085f) + 0.5f * thump +
                                0.3f * click;
                       }),
                1.3f, 0.9f);
}

// One machine-gun round: the muzzle's crack, the powder's bang with a low
// punch under it, a short slap back from the walls around, and the bolt's
// clack cycling the next round. Held, the rounds overlap into a hammering
// burst rather than a buzz, because each has a hard front and a dark tail.
Signal machineGun() {
  Random noise(23);
  Oscillator punchOsc;
  Filter crackFilter, bangFilter, tailFilter, clackFilter, clackFilter2;
  OnePole tailSmooth;
  float tailCoefficient = OnePole::coefficientFor(900);
  return finish(render(0.24f,
                       [&](float t) {
                         float white = noise.bipolar();
                         float crack = crackFilter.highpass(white, 2500, 0.2f) *
                                       strike(t, 0.0002f, 0.004f);
                         float bang = bangFilter.lowpass(white, 300 + 3200 * std::exp(-t / 0.01f),
                                                         0.3f) *
                                      strike(t, 0.0005f, 0.028f);
                         float punch = punchOsc.sine(52 + 130 * std::exp(-t / 0.008f)) *
                                       strike(t, 0.0008f, 0.04f);
                         float slap = tailSmooth.lowpass(
                                          tailFilter.bandpass(white, 700, 0.2f), tailCoefficient) *
                                      strike(t - 0.018f, 0.004f, 0.06f);
                         float hit = white * strike(t - 0.075f, 0.0002f, 0.0015f);
                         float clack = clackFilter.bandpass(hit, 2300, 0.9f) +
                                       0.6f * clackFilter2.bandpass(hit, 3700, 0.85f);
                         return 0.9f * crack + 1.3f * bang + 1.2f * punch + 1.6f * slap +
                                0.25f * clack;
                       }),
                1.6f, 0.8f);
}

// A deep explosion: a falling sub tone, a rumble that darkens, a crack, debris.
Signal boom() {
  Random noise(37);
  Oscillator sub;
  Filter rumbleFilter, crackFilter, debrisFilter;
  return finish(render(1.7f,
                       [&](float t) {
                         float white = noise.bipolar();
                         float low = sub.sine(38 + 70 * std::exp(-t / 0.09f)) *
                                     strike(t, 0.004f, 0.55f);
                         float rumble =
                             rumbleFilter.lowpass(white, 70 + 900 * std::exp(-t / 0.25f), 0.25f) *
                             strike(t, 0.002f, 0.45f);
                         float crack = crackFilter.lowpass(white, 5000, 0.1f) *
                                       strike(t, 0.0005f, 0.025f);
                         float chance = 0.004f * std::exp(-t / 0.5f);
                         float grit = noise.uniform() < chance ? noise.bipolar() : 0.0f;
                         float debris = debrisFilter.bandpass(grit, 1300, 0.6f);
                         return 1.0f * low + 1.4f * rumble + 0.6f * crack + 0.8f * debris;
                       }),
                1.6f, 0.8f);
}

// A missile launch: the ignition's thump and crackling flare, then the motor's
// burning roar, a rumble fluttering as the flame burns unevenly, darkening
// and falling away as the missile leaves.
Signal rocket() {
  Random noise(41);
  Oscillator ignition;
  Filter flareFilter, roarFilter, rumbleFilter, hissFilter, crackleFilter;
  OnePole flutter;
  float flutterCoefficient = OnePole::coefficientFor(14);
  return finish(render(1.6f,
                       [&](float t) {
                         float white = noise.bipolar();
                         float thump = ignition.sine(42 + 110 * std::exp(-t / 0.025f)) *
                                       strike(t, 0.001f, 0.09f);
                         float flare = flareFilter.lowpass(white, 2500, 0.2f) *
                                       strike(t, 0.0005f, 0.03f);
                         // The roar swells in 0.12 s, then recedes over the second after.
                         float level = smoothStep(t, 0.01f, 0.12f) * std::exp(-std::max(0.0f, t - 0.15f) / 0.45f);
                         float wobble = 1 + 6 * flutter.lowpass(white, flutterCoefficient);
                         float away = std::exp(-t / 0.6f);
                         float roar = roarFilter.bandpass(white, 350 + 1500 * away, 0.35f);
                         float rumble = rumbleFilter.lowpass(white, 90 + 140 * away, 0.3f) * 2.5f;
                         float hiss = hissFilter.highpass(white, 5000, 0.1f) * away;
                         float spark = noise.uniform() < 0.02f * away ? noise.bipolar() : 0.0f;
                         float crackle = crackleFilter.bandpass(spark, 2600, 0.5f);
                         return 1.2f * thump + 0.8f * flare +
                                level * wobble * (1.0f * roar + 1.0f * rumble + 0.25f * hiss) +
                                0.6f * crackle * level;
                       }),
                1.4f, 0.85f);
}

// A buzzing beam: a tone swept by a fast modulator, ring-modulated, with a
// whine. A held laser restarts the sample every LASER_REPEAT seconds (30
// ticks), so the sample joins itself: every partial repeats a whole number
// of times in that span, and each start fades in over the last LASER_JOIN
// seconds of the voice before it, which fades out by as much, so the two
// voices together play on at an even level with no gap and no seam.
constexpr float LASER_REPEAT = 0.5f, LASER_JOIN = 0.12f;

Signal laser() {
  Oscillator modulator, carrier, buzz, whine, ring;
  Filter buzzFilter;
  // One period after the filter has settled: 110, 880 +- 120 at 8 Hz, 3520
  // and 46 Hz all complete whole cycles in half a second.
  Signal hum = render(2 * LASER_REPEAT, [&](float t) {
    float mod = modulator.sine(110);
    float beam = std::sin(TAU * carrier.phase + 2.2f * mod);
    carrier.advance(880 + 120 * std::sin(TAU * 8 * t));
    float grit = buzzFilter.bandpass(buzz.saw(110), 1800, 0.7f);
    float high = whine.sine(3520) * 0.12f;
    float ringing = 0.7f + 0.3f * ring.sine(46);
    return softClip(1.4f * (0.7f * beam + 0.5f * grit + high) * ringing);
  });
  int period = framesOf(LASER_REPEAT), join = framesOf(LASER_JOIN);
  Signal out(period + join);
  for (int i = 0; i < period + join; i++) {
    float level = i < join ? (float)i / join : i >= period ? 1 - (float)(i - period) / join : 1;
    out[i] = hum[period + i % period] * level;
  }
  normalise(out, 0.85f * SAMPLE_HEADROOM);
  return out;
}

// The bomb leaving: a hollow thunk, a falling icy whistle and a glassy shimmer.
Signal bombRelease() {
  Random noise(53);
  Oscillator thunk, whistle;
  Oscillator shimmer[3];
  Filter thunkFilter;
  const float shimmerHz[3] = {2093, 3136, 4186};
  return finish(render(0.9f,
                       [&](float t) {
                         float body = thunk.sine(75 + 150 * std::exp(-t / 0.03f)) *
                                      strike(t, 0.001f, 0.07f);
                         float knock = thunkFilter.lowpass(noise.bipolar(), 1500, 0.2f) *
                                       strike(t, 0.0005f, 0.02f);
                         float vibrato = 1 + 0.015f * std::sin(TAU * 6 * t);
                         float fall = whistle.sine(2600 * std::exp(-t / 0.5f) * vibrato) *
                                      smoothStep(t, 0.02f, 0.08f) * (1 - smoothStep(t, 0.5f, 0.9f));
                         float glass = 0;
                         for (int i = 0; i < 3; i++) glass += shimmer[i].sine(shimmerHz[i]);
                         glass *= strike(t, 0.002f, 0.25f);
                         return 1.0f * body + 0.5f * knock + 0.4f * fall + 0.15f * glass;
                       }),
                1.3f, 0.85f);
}

// Ice forming: a sharp crack, then sparse glassy ticks ringing at three
// inharmonic pitches, thinning out.
Signal freezeCrackle(uint32_t seed, float pitch, float seconds) {
  Random noise(seed);
  Filter rings[3], hissFilter;
  const float ratios[3] = {1.0f, 1.47f, 2.13f};
  return finish(render(seconds,
                       [&](float t) {
                         float rate = 220 * std::exp(-t / (seconds * 0.4f));
                         float tick =
                             noise.uniform() < rate / RATE ? noise.bipolar() * noise.range(0.3f, 1)
                                                           : 0.0f;
                         float crack = noise.bipolar() * strike(t, 0.0003f, 0.01f);
                         float glass = 0;
                         for (int i = 0; i < 3; i++)
                           glass += rings[i].bandpass(tick + 0.3f * crack, pitch * ratios[i], 0.97f);
                         float hiss = hissFilter.highpass(noise.bipolar(), 6000, 0.1f) *
                                      strike(t, 0.003f, seconds * 0.35f);
                         return 1.2f * glass + 0.5f * crack + 0.08f * hiss;
                       }),
                1.5f, 0.85f);
}

// A bubble bursting: a quick upward bloop, the skin's click and a wet squelch;
// `second` adds a smaller bubble right after.
Signal pop(uint32_t seed, float fromHz, float toHz, float rise, float seconds, bool second) {
  Random noise(seed);
  Oscillator bubble, little;
  Filter clickFilter, wetFilter;
  return finish(render(seconds,
                       [&](float t) {
                         float white = noise.bipolar();
                         float hz = toHz - (toHz - fromHz) * std::exp(-t / rise);
                         float bloop = bubble.sine(hz) * strike(t, 0.001f, 0.028f);
                         float click = clickFilter.bandpass(white, 3000, 0.3f) *
                                       strike(t, 0.0002f, 0.002f);
                         float wet = wetFilter.bandpass(white, 700, 0.6f) *
                                     strike(t, 0.001f, 0.018f);
                         float extra = 0;
                         if (second) {
                           float u = t - 0.045f;
                           float hz2 = 1400 - 980 * std::exp(-std::max(u, 0.0f) / 0.012f);
                           extra = u > 0 ? little.sine(hz2) * strike(u, 0.001f, 0.02f) * 0.5f : 0;
                         }
                         return 1.0f * bloop + 0.5f * click + 0.4f * wet + extra;
                       }),
                1.2f, 0.9f);
}

// A reward: a quick rising arpeggio of bells with an echo.
Signal bonus() {
  const float notes[5] = {72, 76, 79, 84, 88};
  Signal dry(framesOf(1.1f), 0.0f);
  for (int n = 0; n < 5; n++) {
    Bell bell;
    float hz = midiToHz(notes[n]);
    float decay = n == 4 ? 0.6f : 0.3f;
    Signal note = render(1.1f - n * 0.07f, [&](float t) { return bell.at(t, hz, 2, 2.5f, decay); });
    mixInto(dry, note, framesOf(n * 0.07f), 0.5f);
  }
  Signal wet = dry;
  int echo = framesOf(0.11f);
  for (size_t i = echo; i < wet.size(); i++) wet[i] += 0.35f * wet[i - echo];
  return finish(wet, 1.0f, 0.85f);
}

// Adds `part` into the looping `loop` from `offset`, wrapping past the end.
void addWrapped(Signal& loop, const Signal& part, int offset) {
  for (size_t i = 0; i < part.size(); i++) loop[(offset + i) % loop.size()] += part[i];
}

// Distant fireworks as a seamless loop: launches whistling up, bangs and
// long crackling tails; every tail wraps around to the loop's start.
Signal fireworks() {
  struct Burst {
    float at, gain, pitch;
    bool whistle;
  };
  const Burst bursts[] = {{0.15f, 1.0f, 1.0f, false}, {0.95f, 0.7f, 1.3f, true},
                          {1.7f, 0.9f, 0.8f, false},  {2.6f, 0.6f, 1.1f, true},
                          {3.3f, 0.8f, 0.9f, false}};
  Signal loop(framesOf(4.0f), 0.0f);
  uint32_t seed = 61;
  for (const Burst& b : bursts) {
    Random noise(seed++);
    Oscillator thump, rise;
    Filter bangFilter, crackleFilter, sparkFilter;
    Signal bang = render(1.6f, [&](float t) {
      float white = noise.bipolar();
      float body = bangFilter.lowpass(white, 200 + 1000 * std::exp(-t / 0.08f), 0.2f) *
                   strike(t, 0.001f, 0.25f);
      float low = thump.sine(55 * b.pitch) * strike(t, 0.002f, 0.15f);
      float chance = 0.012f * smoothStep(t, 0.2f, 0.3f) * std::exp(-(t - 0.2f) / 0.5f);
      float spark = noise.uniform() < chance ? noise.bipolar() : 0.0f;
      float crackle = crackleFilter.highpass(spark, 3500 * b.pitch, 0.3f) +
                      0.6f * sparkFilter.bandpass(spark, 5200 * b.pitch, 0.8f);
      return 0.9f * body + 0.6f * low + 0.9f * crackle;
    });
    addWrapped(loop, bang, framesOf(b.at));
    if (b.whistle) {
      Signal launch = render(0.45f, [&](float t) {
        return rise.sine(800 + 1600 * t / 0.45f) * smoothStep(t, 0, 0.1f) *
               (1 - smoothStep(t, 0.35f, 0.45f)) * 0.12f;
      });
      addWrapped(loop, launch, (int)loop.size() + framesOf(b.at - 0.45f));
    }
  }
  for (float& v : loop) v = softClip(1.3f * v);
  normalise(loop, 0.8f * SAMPLE_HEADROOM);
  return loop;
}

// A cell about to divide: a rubbery tone stretching upwards, its filter
// opening and its wobble quickening. A warning, so it sits some 3 dB below
// the explosions (boom.wav) rather than over them.
Signal stretch() {
  Oscillator a, b, wobbleOsc, squeak;
  Filter rubber;
  return finish(render(0.95f,
                       [&](float t) {
                         float hz = 70 * std::exp2(2.0f * smoothStep(t, 0, 0.9f));
                         float wobble = 1 + (0.02f + 0.05f * t) * wobbleOsc.sine(6 + 8 * t);
                         float source = a.saw(hz * wobble) + 0.5f * b.saw(hz * 1.01f * wobble);
                         float body =
                             rubber.lowpass(source, 250 + 2800 * smoothStep(t, 0, 0.9f), 0.85f);
                         float high = squeak.sine(hz * 4 * wobble) * 0.1f * smoothStep(t, 0.5f, 0.9f);
                         float level = smoothStep(t, 0, 0.12f) * (1 - smoothStep(t, 0.85f, 0.95f));
                         return level * (body + high);
                       }),
                1.5f, 0.35f);
}

// The banner's stinger: a heavy bolt sliding home, metal ringing and a chord.
Signal levelLock() {
  Random noise(71);
  Oscillator thud, ping;
  Oscillator metal[5], chord[6];
  Filter clunkFilter, chordFilter, latchFilter;
  const float metalHz[5] = {311, 743, 1187, 1693, 2417};
  const float metalLevel[5] = {1, 0.7f, 0.5f, 0.35f, 0.25f};
  const float metalDecay[5] = {0.5f, 0.35f, 0.28f, 0.2f, 0.15f};
  const float chordHz[6] = {110, 110.6f, 164.8f, 165.5f, 220, 219.2f};
  return finish(render(1.3f,
                       [&](float t) {
                         float white = noise.bipolar();
                         float clunk = clunkFilter.lowpass(white, 2500, 0.2f) *
                                           strike(t, 0.0005f, 0.03f) +
                                       thud.sine(95 + 60 * std::exp(-t / 0.02f)) *
                                           strike(t, 0.001f, 0.18f);
                         float latch = latchFilter.highpass(white, 4000, 0.3f) *
                                           strike(t - 0.09f, 0.0003f, 0.006f) +
                                       ping.sine(2600) * strike(t - 0.09f, 0.0005f, 0.05f) * 0.3f;
                         float ring = 0;
                         for (int i = 0; i < 5; i++)
                           ring += metal[i].sine(metalHz[i]) * metalLevel[i] *
                                   strike(t, 0.001f, metalDecay[i]);
                         float saws = 0;
                         for (int i = 0; i < 6; i++) saws += chord[i].saw(chordHz[i]);
                         float stab = chordFilter.lowpass(saws, 300 + 2500 * std::exp(-t / 0.3f), 0.3f) *
                                      strike(t, 0.003f, 0.45f);
                         return 1.0f * clunk + 0.6f * latch + 0.25f * ring + 0.18f * stab;
                       }),
                1.4f, 0.9f);
}

// A soft menu tick.
Signal highlight() {
  Random noise(83);
  Oscillator tone;
  Filter air;
  Signal tick = render(0.05f, [&](float t) {
    return tone.sine(2400) * strike(t, 0.0005f, 0.008f) +
           0.3f * air.highpass(noise.bipolar(), 5000, 0.1f) * strike(t, 0.0002f, 0.002f);
  });
  return finish(tick, 1.0f, 0.6f);
}

// A confirming two-note blip, low then high.
Signal menuSelect() {
  Oscillator tone;
  Filter soften;
  return finish(render(0.2f,
                       [&](float t) {
                         bool second = t >= 0.07f;
                         float local = second ? t - 0.07f : t;
                         float hz = second ? 1480.0f : 990.0f;
                         return soften.lowpass(tone.pulse(hz, 0.5f), 4000, 0.2f) *
                                strike(local, 0.002f, second ? 0.05f : 0.03f);
                       }),
                1.0f, 0.8f);
}

// The ship reforming: a detuned chord rising a fifth while it swells and
// brightens, with a rising rush of air and sparkles gathering.
Signal respawnSwell() {
  Random noise(97);
  const float chordNotes[5] = {57, 64, 69, 73, 76};
  Oscillator voices[10];
  Filter body, rush, sparkFilter;
  return finish(render(2.4f,
                       [&](float t) {
                         float glide = 7 * smoothStep(t, 0, 2.2f);
                         float saws = 0;
                         for (int i = 0; i < 10; i++) {
                           float detune = (i % 2 ? 0.08f : -0.08f);
                           saws += voices[i].saw(midiToHz(chordNotes[i / 2] + glide + detune));
                         }
                         float open = smoothStep(t, 0, 2.2f);
                         float tone = body.lowpass(saws, 300 + 6700 * open * open, 0.3f);
                         float air = rush.bandpass(noise.bipolar(), 1000 + 7000 * open, 0.4f);
                         float chance = 0.002f + 0.02f * open;
                         float sparks = sparkFilter.bandpass(
                             noise.uniform() < chance ? noise.bipolar() : 0.0f, 6000, 0.9f);
                         float level = (0.08f + 0.92f * std::pow(smoothStep(t, 0, 2.2f), 1.3f)) *
                                       smoothStep(t, 0, 0.05f) * (1 - smoothStep(t, 2.25f, 2.4f));
                         return level * (0.25f * tone + 0.2f * air + 0.8f * sparks);
                       }),
                1.3f, 0.85f);
}

// The ship bursting back into the arena: a bright blast, a boom, a falling
// sweep and a ringing chord.
Signal respawnBlast() {
  Random noise(101);
  Oscillator low, sweep;
  Bell bells[3];
  Filter blastFilter, sweepFilter;
  const float bellNotes[3] = {81, 88, 93};
  return finish(render(1.4f,
                       [&](float t) {
                         float blast =
                             blastFilter.lowpass(noise.bipolar(), 300 + 6000 * std::exp(-t / 0.2f), 0.2f) *
                             strike(t, 0.001f, 0.25f);
                         float boomTone = low.sine(45 + 110 * std::exp(-t / 0.05f)) *
                                          strike(t, 0.002f, 0.35f);
                         float fall = sweepFilter.lowpass(sweep.saw(80 + 1200 * std::exp(-t / 0.15f)),
                                                          3000, 0.3f) *
                                      strike(t, 0.002f, 0.12f);
                         float ringing = 0;
                         for (int i = 0; i < 3; i++)
                           ringing += bells[i].at(t, midiToHz(bellNotes[i]), 2, 1.5f, 0.6f);
                         return 0.9f * blast + 0.9f * boomTone + 0.3f * fall + 0.2f * ringing;
                       }),
                1.4f, 0.9f);
}

// ---- Spoken wave numbers: a small formant voice ----

// A point of the voice's course: formant frequencies, voicing and hiss levels.
struct VoiceKey {
  float at;
  float f1, f2, f3;
  float voiced, hiss, hissHz;
};

// A robotic voice speaking from keyed formants: a glottal buzz through three
// formant resonators in cascade, plus shaped hiss for the consonants, and a
// radio-like band limit with a short echo; `keys` are interpolated linearly.
// The buzz and the hiss are rendered apart and balanced by their peaks, so
// the consonants sit well below the vowels whatever the formants' gains.
Signal speak(const std::vector<VoiceKey>& keys, float pitchFrom, float pitchTo, uint32_t seed) {
  Random noise(seed);
  Oscillator glottis;
  OnePole tilt;
  Resonator r1, r2, r3, r4;
  Filter hissShape;
  float tiltCoefficient = OnePole::coefficientFor(900);
  float length = keys.back().at + 0.05f;
  Signal voiced(framesOf(length)), hissed(voiced.size());
  for (size_t i = 0; i < voiced.size(); i++) {
    float t = (float)i / RATE;
    size_t k = 1;
    while (k + 1 < keys.size() && keys[k].at < t) k++;
    const VoiceKey& a = keys[k - 1];
    const VoiceKey& b = keys[k];
    float x = std::clamp((t - a.at) / std::max(b.at - a.at, 1e-4f), 0.0f, 1.0f);
    auto mix = [x](float p, float q) { return p + (q - p) * x; };
    float pitch = pitchFrom + (pitchTo - pitchFrom) * std::clamp(t / length, 0.0f, 1.0f);
    pitch *= 1 + 0.01f * std::sin(TAU * 5 * t);
    float buzz = tilt.lowpass(glottis.saw(pitch), tiltCoefficient) + 0.03f * noise.bipolar();
    float shaped = r1.run(buzz * mix(a.voiced, b.voiced), mix(a.f1, b.f1), 80);
    shaped = r2.run(shaped, mix(a.f2, b.f2), 110);
    shaped = r3.run(shaped, mix(a.f3, b.f3), 160);
    voiced[i] = r4.run(shaped, 3500, 300);
    hissed[i] = hissShape.bandpass(noise.bipolar(), mix(a.hissHz, b.hissHz), 0.3f) *
                mix(a.hiss, b.hiss);
  }
  normalise(voiced, 1.0f);
  normalise(hissed, 0.3f);
  Filter band;
  Signal wet(voiced.size() + framesOf(0.25f), 0.0f);
  for (size_t i = 0; i < voiced.size(); i++)
    wet[i] = band.bandpass(voiced[i] + hissed[i], 1400, 0.05f);
  int echo = framesOf(0.085f);
  for (size_t i = echo; i < wet.size(); i++) wet[i] += 0.28f * wet[i - echo];
  return wet;
}

// "one", "two", "three", "four" as formant courses (w-uh-n, t-oo, th-r-ee, f-or).
const std::vector<VoiceKey> numberWords[4] = {
    {{0.00f, 300, 650, 2200, 0, 0, 3000},    {0.04f, 300, 650, 2200, 0.7f, 0, 3000},
     {0.10f, 320, 700, 2250, 0.8f, 0, 3000}, {0.22f, 640, 1190, 2390, 1, 0, 3000},
     {0.36f, 620, 1200, 2400, 1, 0, 3000},   {0.42f, 280, 1500, 2500, 0.5f, 0, 3000},
     {0.56f, 260, 1500, 2500, 0.4f, 0, 3000}, {0.66f, 260, 1500, 2500, 0, 0, 3000}},
    {{0.00f, 350, 1400, 2400, 0, 0, 4000},     {0.03f, 350, 1400, 2400, 0, 0.9f, 4000},
     {0.045f, 350, 1400, 2400, 0, 0.4f, 2000}, {0.09f, 350, 1400, 2400, 0.2f, 0.1f, 1800},
     {0.13f, 320, 1100, 2300, 1, 0, 1800},     {0.40f, 300, 870, 2250, 1, 0, 1800},
     {0.52f, 300, 870, 2250, 0.6f, 0, 1800},   {0.62f, 300, 870, 2250, 0, 0, 1800}},
    {{0.00f, 320, 1100, 1500, 0, 0, 6500},     {0.02f, 320, 1100, 1500, 0, 0.35f, 6500},
     {0.12f, 320, 1100, 1500, 0, 0.35f, 6500}, {0.14f, 320, 1100, 1500, 0.5f, 0, 6500},
     {0.20f, 330, 1300, 1700, 0.9f, 0, 6500},  {0.32f, 280, 2250, 2950, 1, 0, 6500},
     {0.50f, 270, 2300, 3000, 1, 0, 6500},     {0.60f, 270, 2300, 3000, 0.5f, 0, 6500},
     {0.68f, 270, 2300, 3000, 0, 0, 6500}},
    {{0.00f, 520, 900, 2400, 0, 0, 5000},     {0.02f, 520, 900, 2400, 0, 0.45f, 5000},
     {0.13f, 520, 900, 2400, 0, 0.45f, 5000}, {0.15f, 520, 900, 2400, 0.6f, 0, 5000},
     {0.22f, 570, 840, 2410, 1, 0, 5000},     {0.38f, 560, 850, 2300, 1, 0, 5000},
     {0.52f, 480, 1100, 1650, 0.9f, 0, 5000}, {0.62f, 450, 1150, 1600, 0.4f, 0, 5000},
     {0.70f, 450, 1150, 1600, 0, 0, 5000}},
};

// A short radio chirp, higher for each wave, then the spoken number.
Signal waveNumber(int number) {
  Oscillator chirp;
  float hz = midiToHz(76 + 3 * number);
  Signal blip = render(0.07f, [&](float t) {
    return chirp.sine(hz * (1 + 0.5f * t / 0.07f)) * gate(t, 0.07f, 0.003f, 0.02f) * 0.25f;
  });
  Signal word = speak(numberWords[number - 1], 128, 92, 200 + number);
  normalise(word, 1.0f);
  Signal out = blip;
  mixInto(out, word, framesOf(0.11f), 1.0f);
  return finish(out, 1.4f, 0.9f);
}

struct EffectFile {
  const char* name;
  std::function<Signal()> make;
};

}  // namespace

bool writeSounds(const std::string& dir) {
  const EffectFile effects[] = {
      {"mg.wav", machineGun},
      {"blaster.wav", blaster},
      {"boom.wav", boom},
      {"rocket.wav", rocket},
      {"laser.wav", laser},
      {"fbomb.wav", bombRelease},
      {"freeze1.wav", [] { return freezeCrackle(131, 2900, 0.55f); }},
      {"freeze2.wav", [] { return freezeCrackle(137, 2300, 0.7f); }},
      {"pop1.wav", [] { return pop(141, 260, 1100, 0.015f, 0.13f, false); }},
      {"pop2.wav", [] { return pop(149, 190, 760, 0.02f, 0.16f, true); }},
      {"bonus.wav", bonus},
      {"fireworks.wav", fireworks},
      {"stretch.wav", stretch},
      {"levellock.wav", levelLock},
      {"highlight.wav", highlight},
      {"select.wav", menuSelect},
      {"wave1.wav", [] { return waveNumber(1); }},
      {"wave2.wav", [] { return waveNumber(2); }},
      {"wave3.wav", [] { return waveNumber(3); }},
      {"wave4.wav", [] { return waveNumber(4); }},
      {"respawn.wav", respawnSwell},
      {"respawnblast.wav", respawnBlast},
  };
  for (const EffectFile& effect : effects)
    if (!writeWav(dir + "/" + effect.name, effect.make())) return false;
  return true;
}
