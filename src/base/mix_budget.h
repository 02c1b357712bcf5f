// The effects' share of the mixer's headroom. Allegro's mixer adds its voices
// and clips the sum, so a heavy fight's pile of explosions and guns, with the
// music under them, could clip at high volumes. Every sample's peaks are
// known from the moment it is loaded (the loudest it can still get from each
// point on); a sample is started only as loud as the voices already playing
// leave room for, so that even if every peak met at once the mix would stay
// at or below -1 dBFS at any effect and music volume.
#pragma once

struct SAMPLE;

// Reads the sample's peaks (start-up, once per sample).
void measureSamplePeaks(const SAMPLE* sample);
// The volume (at most `volume`, 0 for none) at which the sample may start
// now; `looped` samples count with their peak for as long as they play.
int budgetedVolume(const SAMPLE* sample, int volume, bool looped);
// The same with the voices' claim and the music volume given.
int volumeThatFits(const SAMPLE* sample, int volume, bool looped, float claimed,
                   int musicVolume);
// The loudest the sample gets from frame `position` on, as a share of full
// scale (its whole peak for a looped sample; 1 for one never measured).
float peakFrom(const SAMPLE* sample, long position, bool looped);
// Notes a sample started on `voice` at `volume`.
void noteVoice(int voice, const SAMPLE* sample, int volume, bool looped);
// What the voices noted still claim of the headroom, as a share of full scale.
float claimedPeak();
// The music's worst peak in the mix at the given music volume.
float musicPeak(int musicVolume);
