// MP3 encoding of generated music with the LAME library (see audio_mp3.h).
#include "audio_mp3.h"

#include <lame.h>

#include <algorithm>
#include <cstdio>

namespace audio {

static constexpr int CHUNK_FRAMES = 8192;

bool writeMp3(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right) {
  lame_t encoder = lame_init();
  if (!encoder) return false;
  lame_set_in_samplerate(encoder, 44100);
  lame_set_out_samplerate(encoder, 44100);
  lame_set_num_channels(encoder, 2);
  lame_set_mode(encoder, JOINT_STEREO);
  lame_set_brate(encoder, 128);
  lame_set_quality(encoder, 7);  // fast; plenty for synthesized music
  lame_set_bWriteVbrTag(encoder, 1);
  FILE* file = nullptr;
  bool ok = lame_init_params(encoder) >= 0 && (file = std::fopen(path.c_str(), "wb+"));
  std::vector<unsigned char> out(CHUNK_FRAMES * 5 / 4 + 7200);
  size_t frames = std::min(left.size(), right.size());
  for (size_t at = 0; ok && at < frames; at += CHUNK_FRAMES) {
    int n = (int)std::min<size_t>(CHUNK_FRAMES, frames - at);
    int bytes = lame_encode_buffer_ieee_float(encoder, left.data() + at, right.data() + at, n,
                                              out.data(), (int)out.size());
    ok = bytes >= 0 && std::fwrite(out.data(), 1, bytes, file) == (size_t)bytes;
  }
  if (ok) {
    int bytes = lame_encode_flush(encoder, out.data(), (int)out.size());
    ok = bytes >= 0 && std::fwrite(out.data(), 1, bytes, file) == (size_t)bytes;
  }
  // The Info tag at the file's head carries the length and encoder delay.
  if (ok) lame_mp3_tags_fid(encoder, file);
  if (file && std::fclose(file) != 0) ok = false;
  lame_close(encoder);
  return ok;
}

}  // namespace audio
