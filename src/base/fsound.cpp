// The music library: MP3 streams decoded with libmpg123 and played on channel
// 0 through an Allegro audio stream, fed by a pump thread of its own.
//
// Threads: the pump thread alone decodes and alone touches the Allegro audio
// stream's buffers. The main thread only posts play requests and reads the
// play state, under `requestLock`, which the pump holds for a few
// instructions at a time and never while it decodes; so no call from the main
// loop waits for the decoder or the disk. `pumpLock` covers a whole pump pass
// and is taken by the main thread only where a stream is freed.
//
// With a sound device the pump refills the audio stream whenever Allegro
// hands out a buffer, and a stream has ended once its last decoded buffer has
// gone through the mixer. With the silent driver (or when no audio stream can
// be made) there is nothing to feed, so the pump decodes as much as the clock
// says has been played and a stream ends after its real duration.
#include "base/fsound.h"

#include <allegro.h>
#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct MusicStream {
  mpg123_handle* decoder;
  int fd;         // the file the decoder reads, closed with the stream
  bool finished;  // the decoder has delivered its last frame
  bool looping;   // opened with FSOUND_LOOP_NORMAL: the end joins the start
};

namespace {

using Clock = std::chrono::steady_clock;

// Stereo frames per audio-stream buffer: Allegro plays from one half of its
// ring while the pump refills the other, so a buffer of 2048 frames leaves the
// pump over 40 ms for each refill, well above its pace.
constexpr int BUFFER_FRAMES = 2048;
constexpr int PUMP_INTERVAL_MS = 10;      // the pump's pace while there is work
constexpr int IDLE_INTERVAL_MS = 50;      // silent and idle: only a play request wakes it early
constexpr int BYTES_PER_FRAME = 4;        // 16-bit stereo

// What channel 0 is doing: the pump's own, touched elsewhere only under
// pumpLock or while the pump is stopped.
struct Channel {
  MusicStream* source = nullptr;  // null while idle
  unsigned serial = 0;            // the play request being served
  int64_t framesDecoded = 0;
  int silentBuffersSinceEnd = 0;  // whole buffers of padding after the last sound
  Clock::time_point started;
};

struct Library {
  bool running = false;
  int mixRate = 44100;
  std::atomic<int> volume{255};
  AUDIOSTREAM* output = nullptr;  // null: silent, paced by the clock
  std::thread pump;
  std::atomic<bool> stopping{false};
  std::mutex sleepLock;
  std::condition_variable wake;
  bool woken = false;  // guarded by sleepLock: a request came in since the last pass
  std::mutex pumpLock;

  // Guarded by requestLock.
  std::mutex requestLock;
  MusicStream* requested = nullptr;
  unsigned requestSerial = 0;
  std::atomic<bool> playing{false};

  Channel channel;
  std::vector<int16_t> scratch = std::vector<int16_t>(BUFFER_FRAMES * 2);
};

Library library;

void startDecoderLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

// A decoder for `path` giving signed 16-bit stereo at `rate`; a forced rate
// switches on libmpg123's resampler, which is only wanted for files of
// another rate.
mpg123_handle* openDecoder(int fd, long rate, bool forceRate) {
  int error = 0;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return nullptr;
  // Gapless: the encoder's delay and padding, which the file's Info tag
  // gives, are cut off, so a looping track joins its start without a gap.
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_GAPLESS, 0);
  if (forceRate) mpg123_param(decoder, MPG123_FORCE_RATE, rate, 0);
  mpg123_format_none(decoder);
  mpg123_format(decoder, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  long gotRate = 0;
  int channels = 0, encoding = 0;
  if (lseek(fd, 0, SEEK_SET) != 0 || mpg123_open_fd(decoder, fd) != MPG123_OK ||
      mpg123_getformat(decoder, &gotRate, &channels, &encoding) != MPG123_OK ||
      gotRate != rate || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
    mpg123_delete(decoder);
    return nullptr;
  }
  return decoder;
}

// Decodes up to `frames` frames into `out`; fewer only at the stream's end
// (or on a decoding error, which ends the stream too). A looping stream goes
// on from its start within the same buffer, so the join has no gap.
int decodeFrames(MusicStream* stream, int16_t* out, int frames) {
  if (stream->finished) return 0;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(out);
  size_t wanted = (size_t)frames * BYTES_PER_FRAME, got = 0;
  int idleReads = 0;
  size_t gotAtLoop = 0;
  bool looped = false;
  while (got < wanted) {
    size_t done = 0;
    int result = mpg123_read(stream->decoder, bytes + got, wanted - got, &done);
    got += done;
    bool moreToCome = result == MPG123_OK || result == MPG123_NEW_FORMAT;
    if (done == 0 && ++idleReads > 3) moreToCome = false;
    // A loop that brought no sound since the last one would spin forever.
    if (!moreToCome && stream->looping && !(looped && got == gotAtLoop) &&
        mpg123_seek(stream->decoder, 0, SEEK_SET) >= 0) {
      looped = true;
      gotAtLoop = got;
      idleReads = 0;
      continue;
    }
    if (!moreToCome) {
      stream->finished = true;
      break;
    }
  }
  return (int)(got / BYTES_PER_FRAME);
}

// Allegro's sample data is unsigned.
void toUnsigned(int16_t* samples, int count) {
  uint16_t* data = reinterpret_cast<uint16_t*>(samples);
  for (int i = 0; i < count; i++) data[i] ^= 0x8000;
}

void startChannel(MusicStream* source) {
  Channel& channel = library.channel;
  channel.source = source;
  channel.framesDecoded = 0;
  channel.silentBuffersSinceEnd = 0;
  channel.started = Clock::now();
  if (source) {
    source->finished = mpg123_seek(source->decoder, 0, SEEK_SET) < 0;
  }
}

void takePlayRequest() {
  MusicStream* source;
  {
    std::lock_guard<std::mutex> lock(library.requestLock);
    if (library.requestSerial == library.channel.serial) return;
    library.channel.serial = library.requestSerial;
    source = library.requested;
  }
  startChannel(source);
}

// Fills every buffer the audio stream asks for: the channel's sound, then
// silence.
void feedDevice() {
  Channel& channel = library.channel;
  while (void* buffer = get_audio_stream_buffer(library.output)) {
    int16_t* samples = static_cast<int16_t*>(buffer);
    int frames = channel.source ? decodeFrames(channel.source, samples, BUFFER_FRAMES) : 0;
    std::fill(samples + frames * 2, samples + BUFFER_FRAMES * 2, int16_t(0));
    toUnsigned(samples, BUFFER_FRAMES * 2);
    free_audio_stream_buffer(library.output);
    channel.framesDecoded += frames;
    if (channel.source && channel.source->finished && frames == 0)
      channel.silentBuffersSinceEnd++;
  }
}

int64_t framesPlayedByClock() {
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
      Clock::now() - library.channel.started);
  return elapsed.count() * library.mixRate / 1000000;
}

// No device: decode what the clock says has been heard by now.
void keepPace() {
  Channel& channel = library.channel;
  if (!channel.source) return;
  int64_t due = framesPlayedByClock();
  while (channel.framesDecoded < due && !channel.source->finished) {
    int frames = (int)std::min<int64_t>(BUFFER_FRAMES, due - channel.framesDecoded);
    channel.framesDecoded += decodeFrames(channel.source, library.scratch.data(), frames);
  }
}

bool channelFinished() {
  const Channel& channel = library.channel;
  if (!channel.source || !channel.source->finished) return false;
  // A buffer is handed out again only once the mixer has left its half of
  // the ring, so after a whole ring of padding the last sound has been played.
  if (library.output) return channel.silentBuffersSinceEnd >= 2 * library.output->bufcount;
  return framesPlayedByClock() >= channel.framesDecoded;
}

void noticeEnd() {
  if (!channelFinished()) return;
  {
    std::lock_guard<std::mutex> lock(library.requestLock);
    if (library.channel.serial == library.requestSerial) library.playing = false;
  }
  library.channel.source = nullptr;
}

// One pass; true when there is nothing to do until the next play request.
bool pumpOnce() {
  std::lock_guard<std::mutex> pass(library.pumpLock);
  takePlayRequest();
  if (library.output)
    feedDevice();
  else
    keepPace();
  noticeEnd();
  return !library.output && !library.channel.source;
}

void runPump() {
  while (!library.stopping) {
    bool idle = pumpOnce();
    std::unique_lock<std::mutex> lock(library.sleepLock);
    library.wake.wait_for(lock, std::chrono::milliseconds(idle ? IDLE_INTERVAL_MS : PUMP_INTERVAL_MS),
                          [] { return library.woken || library.stopping; });
    library.woken = false;
  }
}

void wakePump() {
  {
    std::lock_guard<std::mutex> lock(library.sleepLock);
    library.woken = true;
  }
  library.wake.notify_one();
}

bool haveSoundDevice() { return digi_driver && digi_driver->id != DIGI_NONE; }

// The stream's voice is set twice as high as the music volume asks, so the
// default volume (128) already plays the music at the voice's full level,
// under the effects of a fight; above 128 the voice's ceiling holds it
// there, which keeps the mix's headroom for the effects (mix_budget.h).
int streamVoiceVolume(int volume) { return std::min(255, 2 * volume); }

}  // namespace

bool FSOUND_Init(int mixRate, int maxChannels, unsigned flags) {
  if (library.running) return true;
  startDecoderLibrary();
  library.mixRate = mixRate > 0 ? mixRate : 44100;
  if (haveSoundDevice())
    library.output = play_audio_stream(BUFFER_FRAMES, 16, 1, library.mixRate,
                                       streamVoiceVolume(library.volume), 128);
  library.channel = Channel();
  library.requested = nullptr;
  library.requestSerial = 0;
  library.playing = false;
  library.stopping = false;
  library.running = true;
  library.pump = std::thread(runPump);
  // A program that ends without FSOUND_Close must still stop the pump before
  // Allegro's own exit routine takes the sound driver away.
  static bool closeAtExit = (std::atexit(FSOUND_Close), true);
  (void)closeAtExit;
  return true;
}

void FSOUND_SetSFXMasterVolume(int volume) {
  library.volume = std::clamp(volume, 0, 255);
  if (library.output) voice_set_volume(library.output->voice, streamVoiceVolume(library.volume));
}

namespace {

// A descriptor for reading `path` when it is a regular file, else -1. Opened
// without waiting (a FIFO would otherwise hold the caller until a writer
// came), then made blocking again for the decoder.
int openRegularFile(const char* path) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

MusicStream* FSOUND_Stream_Open(const char* fileName, unsigned mode, int offset, int length) {
  if (!fileName) return nullptr;
  startDecoderLibrary();
  int fd = openRegularFile(fileName);
  if (fd < 0) return nullptr;
  long rate = library.mixRate;
  mpg123_handle* decoder = openDecoder(fd, rate, false);
  if (!decoder) decoder = openDecoder(fd, rate, true);
  if (!decoder) {
    close(fd);
    return nullptr;
  }
  return new MusicStream{decoder, fd, false, (mode & FSOUND_LOOP_NORMAL) != 0};
}

int FSOUND_Stream_Play(int channel, MusicStream* stream) {
  if (!library.running || channel != 0 || !stream) return -1;
  {
    std::lock_guard<std::mutex> lock(library.requestLock);
    library.requested = stream;
    library.requestSerial++;
    library.playing = true;
  }
  wakePump();
  return 0;
}

bool FSOUND_IsPlaying(int channel) { return channel == 0 && library.playing; }

int FSOUND_Stream_Decode(MusicStream* stream, short* out, int frames) {
  if (!stream || frames <= 0) return 0;
  std::lock_guard<std::mutex> pass(library.pumpLock);
  return decodeFrames(stream, out, frames);
}

bool FSOUND_Stream_Close(MusicStream* stream) {
  if (!stream) return false;
  {
    std::lock_guard<std::mutex> pass(library.pumpLock);
    std::lock_guard<std::mutex> lock(library.requestLock);
    // The latest request decides what channel 0 plays.
    if (library.requested == stream) {
      library.requested = nullptr;
      library.playing = false;
    }
    if (library.channel.source == stream) library.channel.source = nullptr;
  }
  mpg123_delete(stream->decoder);
  close(stream->fd);
  delete stream;
  return true;
}

void FSOUND_Close() {
  if (!library.running) return;
  library.stopping = true;
  wakePump();
  library.pump.join();
  if (library.output) stop_audio_stream(library.output);
  library.output = nullptr;
  library.channel = Channel();
  library.playing = false;
  library.running = false;
}
