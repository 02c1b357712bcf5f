// records.cfg: any text is read as records or refused whole; what is read
// keeps the lists' rules (at most ten survival games, best first, every
// field in range), writes out as the same records, and takes a new result in
// order. The seeds are files the game wrote after games ended (`recorders
// seeds tests/fuzz/corpus`).
#include <cstdlib>
#include <cstring>
#include <string>

#include "flow/records.h"
#include "fuzzing.h"

namespace {

bool sameRecords(const Records& a, const Records& b) {
  if (a.survivalCount != b.survivalCount) return false;
  for (int i = 0; i < a.survivalCount; i++) {
    const SurvivalRecord &x = a.survival[i], &y = b.survival[i];
    if (x.wave != y.wave || x.timeMs != y.timeMs || x.model != y.model || x.difficulty != y.difficulty ||
        std::strcmp(x.date, y.date) != 0)
      return false;
  }
  for (int d = 0; d < DIFFICULTIES; d++) {
    const StoryRecord &x = a.story[d], &y = b.story[d];
    if (x.kept != y.kept) return false;
    if (x.kept && (x.timeMs != y.timeMs || x.model != y.model || std::strcmp(x.date, y.date) != 0))
      return false;
  }
  return true;
}

bool inOrder(const Records& r) {
  if (r.survivalCount < 0 || r.survivalCount > SURVIVAL_RECORDS) return false;
  for (int i = 0; i < r.survivalCount; i++) {
    const SurvivalRecord& s = r.survival[i];
    if (s.wave < 1 || s.model < 1 || s.model > 5 || s.difficulty < 1 || s.difficulty > DIFFICULTIES ||
        std::strlen(s.date) != 10)
      return false;
    if (i > 0) {
      const SurvivalRecord& before = r.survival[i - 1];
      if (s.wave > before.wave || (s.wave == before.wave && s.timeMs > before.timeMs)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Records read, again;
  if (!parseRecords(text, read)) return 0;
  if (!inOrder(read)) std::abort();
  if (!parseRecords(recordsText(read), again) || !sameRecords(read, again)) std::abort();
  // A result made of the first bytes is added in its place, or not at all.
  SurvivalRecord result = {1 + (size ? data[0] : 0), (uint32_t)size * 977, 1 + (int)size % 5, 1, "2027-01-02"};
  addSurvivalResult(read, result);
  if (!inOrder(read)) std::abort();
  return 0;
}
