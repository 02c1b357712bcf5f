// bar_similarity: prints, per track, how many bars have a near-copy anywhere
// else in the track (see bar_similarity.h), and with LIST_COPIES set in the
// environment which bar each one copies.
//
//   bar_similarity BPM FILE.mp3 [BPM FILE.mp3 ...]
#include "bar_similarity.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: bar_similarity BPM FILE.mp3 [BPM FILE.mp3 ...]\n");
    return 2;
  }
  double threshold = std::getenv("NEAR_COPY") ? std::atof(std::getenv("NEAR_COPY")) : bars::NEAR_COPY;
  for (int arg = 1; arg + 1 < argc; arg += 2) {
    long rate = 44100;
    std::vector<float> s = bars::decodeMono(argv[arg + 1], rate);
    std::vector<bars::BarMatch> matches = bars::bestMatches(s, rate, std::atof(argv[arg]));
    double sum = 0;
    for (const bars::BarMatch& m : matches) {
      sum += m.similarity;
      if (std::getenv("LIST_COPIES") && m.similarity >= threshold)
        std::printf("  bar %d ~ bar %d (%.3f)\n", m.bar + 1, m.match + 1, m.similarity);
    }
    int copies = bars::nearCopies(matches, threshold), count = (int)matches.size();
    std::printf("%s: %d of %d bars have a near-copy (%.0f%%), mean best match %.3f\n", argv[arg + 1],
                copies, count, 100.0 * copies / count, sum / count);
  }
  return 0;
}
