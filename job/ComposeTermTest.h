#pragma once
// The print job of a term test (まとめテスト): from the sets in hand and the
// items chosen from them, two documents: the test (each variant's front and
// back), then the answers (each variant's key, front and back, and its
// answer list). Like composeSheets it shows no dialog, reads no file and
// changes no window state.

#include "data/TermTestItems.h"
#include "job/ComposeSheets.h"
#include "job/PrintRequest.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillet {

inline constexpr int kTermTestMostVariants = 5;

struct TermTestRequest {
  QString title;  // "まとめテスト" when empty
  // How many variants: the same items in as many orders, labelled Ａ, Ｂ, ….
  int variants = 1;
  std::optional<int> passMark;  // 1–100: a pass-mark line in the score box
  // The items in the order given, without a seed and with one variant;
  // otherwise each variant v shuffled by seed + v (seed 1 when none is given).
  std::optional<std::uint64_t> seed;
  // The paper, the font and the printer's copies and orientation; the
  // template and the answer options play no part.
  PrintRequest print;
};

// The title printed when the teacher gives none.
QString defaultTermTestTitle();

// The grade whose wording and sizes the test takes: the first set's, from its
// title or date line (三年, ３年, 3年), or else the highest grade of the kanji
// it tests; 0 when neither tells.
int termTestGrade(const std::vector<ChosenSet>& sets);

// The order of the items of variant v (0-based): order[k] is the item that
// prints as number k + 1.
std::vector<int> termTestVariantOrder(int count, int variant, const TermTestRequest& request);

// Composes the test. On failure (sets or items too few or too many, a set
// too short, a variant count or pass mark out of range, no Japanese font)
// the message names what is wrong. Findings name an item by its number and
// where it came from: 「12 番（「a.dat」の問 3）が解答欄に重なっています」.
ComposedSheets composeTermTest(const std::vector<ChosenSet>& sets, const TermTestRequest& request);

}  // namespace quillet
