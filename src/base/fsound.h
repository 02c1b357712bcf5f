// The music library: MP3 files opened as streams, decoded with libmpg123 and
// played on channel 0 through an Allegro audio stream, under a master volume
// that applies to the music alone (sound effects never pass through here).
//
// Only channel 0 carries music. A background pump keeps the channel fed, so
// music goes on whatever the main loop is doing and no call here waits for
// decoding. With the silent sound driver nothing is heard, but streams are
// still decoded at their real pace and report when they end.
#pragma once

// An opened MP3 file; owned by the caller until FSOUND_Stream_Close.
struct MusicStream;

// Starts the library mixing at `mixRate` Hz. `maxChannels` and `flags` are
// accepted for the caller's sake; music plays on channel 0 only. True when
// the library runs (also with the silent driver).
bool FSOUND_Init(int mixRate, int maxChannels, unsigned flags);

// Loudness of the music, 0 to 255, taking effect at once. May be called before
// FSOUND_Init; the volume is then used from the start.
void FSOUND_SetSFXMasterVolume(int volume);

// Stream mode: the stream plays on from its start when it reaches its end,
// without a gap, until another play replaces it; it never ends by itself.
constexpr unsigned FSOUND_LOOP_NORMAL = 2;

// Opens an MP3 file for streaming; null when the file is not a regular file
// (a FIFO, a device or a folder is never waited on), cannot be read or holds
// no MPEG audio. Of `mode` only FSOUND_LOOP_NORMAL is used; `offset` and
// `length` are accepted and ignored. The encoder's delay and padding are cut
// off when the file's Info tag gives them.
MusicStream* FSOUND_Stream_Open(const char* fileName, unsigned mode, int offset, int length);

// Plays the stream on `channel` (which must be 0) from its start, replacing
// whatever that channel played. Returns the channel, or -1 when nothing
// could be started (library not running, no stream, another channel).
int FSOUND_Stream_Play(int channel, MusicStream* stream);

// True from FSOUND_Stream_Play until the stream's last sound has been played.
bool FSOUND_IsPlaying(int channel);

// Decodes the stream's next `frames` stereo frames (16-bit, interleaved) into
// `out` as the pump would feed them to the device, looping as the stream's
// mode says; fewer only at the end of a stream that does not loop. For tests
// and tools: never call it on a stream that is playing.
int FSOUND_Stream_Decode(MusicStream* stream, short* out, int frames);

// Releases the stream; a channel playing it falls silent. False for null.
bool FSOUND_Stream_Close(MusicStream* stream);

// Stops the pump and releases the output. Streams stay open until closed.
void FSOUND_Close();
