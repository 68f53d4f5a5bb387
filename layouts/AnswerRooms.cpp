#include "layouts/AnswerRooms.h"

#include <array>

namespace quillet {

const TextRoom& answerCopyRoom() {
  static const TextRoom room = roomBefore(160, "解答欄からはみ出しています");
  return room;
}

// The strip's answers stand 30 mm apart from x 15; its dotted rule ends at 160.
const TextRoom& answerStripRoom(int k) {
  static const std::array<TextRoom, 5> rooms = {{
      roomBefore(45, "となりの答えに重なっています"), roomBefore(75, "となりの答えに重なっています"),
      roomBefore(105, "となりの答えに重なっています"), roomBefore(135, "となりの答えに重なっています"),
      roomBefore(160, "枠からはみ出しています")}};
  return rooms.at(size_t(k));
}

// The answer page has no frame of its own. Its answers keep the bottom
// margin every other sheet keeps, the frames' end at 160, rather than run
// to the paper's printable edge: a column that long would look like a
// mistake next to the worksheet it goes with, and the paper's edge has its
// own check.
const TextRoom& answerPageRoom() {
  static const TextRoom room = roomBefore(160, "下の余白にはみ出しています");
  return room;
}

// The reading boxes (or a reading item's squares) start at x 85.
const TextRoom& readingTestAnswerRoom() {
  static const TextRoom room = roomBefore(85, "解答欄に重なっています");
  return room;
}

// Up to the square of the closing bracket at x 60 with no clearance: the
// bracket is a glyph whose ink keeps clear of its square's edges, not a
// rule, and four kanji at 27 points (38.1 mm from x 21) have always stood
// between the brackets untouched.
const TextRoom& readingBracketRoom() {
  static const TextRoom room{60, QStringLiteral("読みがなのかっこに重なっています")};
  return room;
}

}  // namespace quillet
