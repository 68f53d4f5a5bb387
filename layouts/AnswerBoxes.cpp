#include "layouts/AnswerBoxes.h"

#include "layouts/TextMarks.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quillet {
namespace {

// The number: size 8 (2.8 mm), 1 mm inside the box's corner; the answer
// starts below a 5-mm strip.
constexpr double kNumberSize = 8;
constexpr double kNumberInset = 1;
constexpr double kNumberStrip = 5;
constexpr double kAnswerInset = 1;
constexpr double kLargestAnswerSize = 16;

// Ten columns 19 mm apart: the boxes of templates 2, 4, 6 and 8.
std::vector<AnswerBox> columns(double x1, double top, double x2, double bottom) {
  std::vector<AnswerBox> boxes;
  for (int k = 0; k < 10; ++k) boxes.push_back({k, x1, top + 19 * k, x2, bottom + 19 * k});
  return boxes;
}

// Two tiers of five: the boxes of templates 3, 5 and 7. The upper tier (as
// read) ends at x 85, the lower one with the header box at x 160.
std::vector<AnswerBox> tiers(double firstX1, double secondX1, double top, double bottom, double pitch) {
  std::vector<AnswerBox> boxes;
  for (int k = 0; k < 5; ++k) boxes.push_back({k, firstX1, top + pitch * k, 85, bottom + pitch * k});
  for (int k = 0; k < 5; ++k) boxes.push_back({5 + k, secondX1, top + pitch * k, 160, bottom + pitch * k});
  return boxes;
}

std::vector<AnswerBox> foldSheet() {
  std::vector<AnswerBox> boxes = columns(125, 42, 160, 57);  // first test, at the foot
  for (const AnswerBox& second : columns(15, 42, 50, 57)) boxes.push_back(second);
  return boxes;
}

// The same places as the frames draw them (DrawFrame2 .. DrawFrame8).
const std::array<std::vector<AnswerBox>, 9>& boxTable() {
  static const std::array<std::vector<AnswerBox>, 9> table = {{
      {},
      {},
      columns(85, 41, 120, 58),
      tiers(30, 105, 53, 71, 27),
      columns(85, 42, 120, 57),
      tiers(35, 110, 53, 71, 26),
      columns(85, 42, 120, 57),
      tiers(35, 110, 52, 68, 25),
      foldSheet(),
  }};
  return table;
}

}  // namespace

std::span<const AnswerBox> answerBoxes(int templateIndex) {
  if (templateIndex < 0 || templateIndex >= int(boxTable().size())) return {};
  return boxTable()[size_t(templateIndex)];
}

Area answerArea(const AnswerBox& box) {
  return {box.x1 + kNumberStrip, box.y1 + kAnswerInset, box.x2 - kAnswerInset, box.y2 - kAnswerInset};
}

Area boxNumberArea(const AnswerBox& box) {
  const double side = kNumberSize * kPointToMm;
  return {box.x1 + kNumberInset, box.y1 + kNumberInset, box.x1 + kNumberInset + side,
          box.y1 + kNumberInset + side};
}

void drawBoxNumbers(Sheet& sheet, int templateIndex) {
  if (answerBoxes(templateIndex).empty()) return;
  sheet.size(kNumberSize);
  for (const AnswerBox& box : answerBoxes(templateIndex)) {
    const Area place = boxNumberArea(box);
    sheet.text(circledNumber(box.question), place.x1, place.y1);
  }
}

void drawFilledAnswers(Sheet& sheet, int templateIndex) {
  std::array<MarkedText, 10> answers;
  for (MarkedText& answer : answers) answer = parseTextMarks(sheet.readLine());

  const Rgb noted = sheet.surface().ForeColor;
  sheet.color(QBColor(12));
  for (const AnswerBox& box : answerBoxes(templateIndex)) {
    const MarkedText& answer = answers[size_t(box.question)];
    const Area area = answerArea(box);
    // One em per character down the column; the column centred across the box.
    const int characters = std::max<int>(1, int(answer.text.toUcs4().size()));
    const double size =
        std::min(kLargestAnswerSize, (area.x2 - area.x1) / characters / kPointToMm);
    const double band = size * kPointToMm;
    sheet.size(size);
    sheet.at(area.x1, (box.y1 + box.y2 - band) / 2);
    sheet.surface().Print(answer.text, answer.marks);
  }
  sheet.color(noted);
}

}  // namespace quillet
