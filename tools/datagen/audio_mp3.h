// MP3 encoding of generated music with the LAME library.
#pragma once

#include <string>
#include <vector>

namespace audio {

// Encodes 44100 Hz stereo (samples -1..1) as a 128 kbit/s joint-stereo MP3
// with an Info tag, so decoders know the exact length and play it gaplessly.
bool writeMp3(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right);

}  // namespace audio
