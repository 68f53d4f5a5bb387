#include "layouts/TermTestSheet.h"

#include "data/TermTestItems.h"
#include "layouts/TermTestAnswerBox.h"
#include "layouts/TextMarks.h"

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

// The sheet as read: x runs from the top of the sheet down, y from its right
// edge to the left. The header box stands along the right edge as on the
// worksheets, in two columns: the title, then the 組, 番 and 名前 cells;
// the score box closes it at the bottom (as read). The items follow in a
// frame of their own.
constexpr double kTop = 15, kBottom = 160;
constexpr double kHeaderRight = 15, kHeaderMiddle = 26, kHeaderLeft = 37;
constexpr double kScoreBoxTop = 116;
constexpr double kSideLabelX = 94;
constexpr double kClassCellEnd = 40, kSeatCellEnd = 62, kNameLabelX = 63.5, kNameCellStart = 76;
constexpr double kItemsRight = 40, kItemsLeft = 228;
// A side shows up to ten items in one row (as read), more in two.
constexpr int kItemsInOneRow = 10;
constexpr double kWidestItemColumn = 19;
constexpr double kListColumn = 10;
constexpr int kListItemsInOneRow = 25;
constexpr double kGap = 1.5;

// The sizes and words of a grade band, as on the worksheets: kana and larger
// type for grades 1 and 2, 名まえ for grades 3 and 4, kanji above. The low
// grades' questions are set at 12 points, not the worksheets' 15: thirteen
// items a side leave each a column half the sheet long, and a question of
// eleven characters must stand before two squares in it.
struct Look {
  double titleSize, labelSize, numberSize, pointsSize, questionSize, squareSide;
  const char16_t* name;
  const char16_t* classWord;
  const char16_t* seatWord;
  const char16_t* pointWord;
  const char16_t* passWord;
  const char16_t* answerWord;
  bool rubyOnPoint;  // the score box keeps its 点 and reads てん beside it
};

const Look& lookOf(int grade) {
  static const Look low{18, 11, 12, 8, 12, 10, u"なまえ", u"くみ", u"ばん", u"てん", u"ごうかく", u"こたえ", true};
  static const Look middle{16, 10, 11, 7, 12, 10, u"名まえ", u"組", u"番", u"点", u"合格", u"答え", false};
  static const Look standard{16, 10, 10.5, 7, 11, 9, u"名前", u"組", u"番", u"点", u"合格", u"答え", false};
  if (grade == 1 || grade == 2) return low;
  if (grade == 3 || grade == 4) return middle;
  return standard;
}

QString str(const char16_t* text) { return QString::fromUtf16(text); }

// A number that stands upright in its column: one digit full-width, two or
// three digits half-width, which the vertical text sets upright side by side.
QString uprightNumber(int n) {
  if (n < 0 || n > 9) return QString::number(n);
  return QString(QChar(char16_t(u'０' + n)));
}

// The top of a text of size centred across the middle line y.
double centredAt(double y, double size) { return y - pointsToMm(size) / 2; }
// Where a text of n characters at size starts so as to end just before end.
double endingBefore(double end, const QString& text, double size) {
  return end - kTextClearance - int(text.toUcs4().size()) * pointsToMm(size);
}

void printText(Sheet& sheet, const QString& text, double x, double y, double size, const TextRoom& room,
               std::vector<TextMark> marks = {}, int line = 0) {
  sheet.size(size);
  sheet.at(x, y);
  sheet.printInRoom(text, std::move(marks), room, line);
}

QString sideWord(TermTestSide side) { return side == TermTestSide::Front ? QStringLiteral("おもて") : QStringLiteral("うら"); }

QString withVariant(const TermTestPaper& paper, const QString& word) {
  return paper.variantLabel.isEmpty() ? word : paper.variantLabel + QStringLiteral("　") + word;
}

void drawTitle(Sheet& sheet, const TermTestPaper& paper, const QString& label) {
  const Look& look = lookOf(paper.grade);
  const double middle = (kHeaderRight + kHeaderMiddle) / 2;
  printText(sheet, paper.title, kTop + 3, centredAt(middle, look.titleSize), look.titleSize,
            roomBefore(kSideLabelX, "おもて・うらの欄に重なっています"));
  printText(sheet, label, kSideLabelX + kGap, centredAt(middle, look.labelSize), look.labelSize,
            roomBefore(kScoreBoxTop, "点数の欄に重なっています"));
}

// The 組, 番 and 名前 cells, each label at the end of its cell.
void drawNameCells(Sheet& sheet, const Look& look) {
  const double y = centredAt((kHeaderMiddle + kHeaderLeft) / 2, look.labelSize);
  sheet.penWidth(1);
  sheet.line(kClassCellEnd, kHeaderMiddle, kClassCellEnd, kHeaderLeft);
  sheet.line(kSeatCellEnd, kHeaderMiddle, kSeatCellEnd, kHeaderLeft);
  sheet.line(kNameCellStart, kHeaderMiddle, kNameCellStart, kHeaderLeft);
  const QString classWord = str(look.classWord), seatWord = str(look.seatWord), name = str(look.name);
  printText(sheet, classWord, endingBefore(kClassCellEnd, classWord, look.labelSize), y, look.labelSize,
            roomBefore(kClassCellEnd, "欄からはみ出しています"));
  printText(sheet, seatWord, endingBefore(kSeatCellEnd, seatWord, look.labelSize), y, look.labelSize,
            roomBefore(kSeatCellEnd, "欄からはみ出しています"));
  printText(sheet, name, kNameLabelX, y, look.labelSize, roomBefore(kNameCellStart, "欄からはみ出しています"));
}

// 「　　点／100点」, and the pass mark under it when one is set.
void drawScoreBox(Sheet& sheet, const TermTestPaper& paper) {
  const Look& look = lookOf(paper.grade);
  const QString caption = QStringLiteral("　　点／%1点").arg(kTermTestTotalPoints);
  std::vector<TextMark> marks;
  if (look.rubyOnPoint)
    for (qsizetype i = caption.indexOf(u'点'); i >= 0; i = caption.indexOf(u'点', i + 1))
      marks.push_back({TextMark::Ruby, int(i), int(i) + 1, str(look.pointWord)});
  const TextRoom room = roomBefore(kBottom, "点数の欄からはみ出しています");
  const double captionSize = 12;
  const double captionY = paper.passMark ? kHeaderRight + 3.5 : centredAt((kHeaderRight + kHeaderLeft) / 2, captionSize);
  printText(sheet, caption, kScoreBoxTop + 3, captionY, captionSize, room, std::move(marks));
  if (paper.passMark) {
    const QString pass = QStringLiteral("%1　%2%3").arg(str(look.passWord), uprightNumber(*paper.passMark), str(look.pointWord));
    printText(sheet, pass, kScoreBoxTop + 3, kHeaderLeft - 2.5 - pointsToMm(look.labelSize), look.labelSize, room);
  }
}

void drawHeader(Sheet& sheet, const TermTestPaper& paper, const QString& label, bool cells, bool score) {
  sheet.penStyle(kSolid);
  sheet.penWidth(6);
  sheet.box(kTop, kHeaderRight, kBottom, kHeaderLeft);
  sheet.penWidth(3);
  if (cells) sheet.line(kTop, kHeaderMiddle, score ? kScoreBoxTop : kBottom, kHeaderMiddle);
  if (score) sheet.line(kScoreBoxTop, kHeaderRight, kScoreBoxTop, kHeaderLeft);
  drawTitle(sheet, paper, label);
  if (cells) drawNameCells(sheet, lookOf(paper.grade));
  if (score) drawScoreBox(sheet, paper);
}

// The items' frame, divided into rows (as read) and into one column per item.
struct ItemGrid {
  int rows = 1;
  int perRow = 1;
  double rowLength = 0;
  double pitch = 0;
  double rowStart(int row) const { return kTop + rowLength * row; }
  double columnStart(int column) const { return kItemsRight + pitch * column; }
};

ItemGrid itemGrid(int count, int inOneRow, double widest) {
  ItemGrid grid;
  grid.rows = count > inOneRow ? 2 : 1;
  grid.perRow = std::max(1, (count + grid.rows - 1) / grid.rows);
  grid.rowLength = (kBottom - kTop) / grid.rows;
  grid.pitch = std::min(widest, (kItemsLeft - kItemsRight) / grid.perRow);
  return grid;
}

void drawGrid(Sheet& sheet, const ItemGrid& grid, int count) {
  sheet.penStyle(kSolid);
  sheet.penWidth(3);
  sheet.box(kTop, kItemsRight, kBottom, kItemsLeft);
  sheet.penWidth(1);
  for (int row = 1; row < grid.rows; ++row) sheet.line(grid.rowStart(row), kItemsRight, grid.rowStart(row), kItemsLeft);
  for (int k = 1; k < count; ++k) {
    const int row = k / grid.perRow, column = k % grid.perRow;
    if (column == 0) continue;
    const double y = grid.columnStart(column);
    sheet.line(grid.rowStart(row), y, grid.rowStart(row) + grid.rowLength, y);
  }
}

void drawItem(Sheet& sheet, const TermTestEntry& entry, const Look& look, double rowStart, double rowEnd,
              double columnStart, double pitch, bool key) {
  const double middle = columnStart + pitch / 2;
  const int line = kTermTestLineBase + entry.number;
  double x = rowStart + kGap;
  printText(sheet, uprightNumber(entry.number), x, centredAt(middle, look.numberSize), look.numberSize,
            roomBefore(rowEnd, "枠からはみ出しています"));
  x += pointsToMm(look.numberSize) + 1;
  const QString points = uprightNumber(entry.points) + str(look.pointWord);
  printText(sheet, points, x, centredAt(middle, look.pointsSize), look.pointsSize,
            roomBefore(rowEnd, "枠からはみ出しています"));
  x += int(points.toUcs4().size()) * pointsToMm(look.pointsSize) + kGap;

  const AnswerBoxLayout box = answerBoxLayout(entry.answer, pitch, look.questionSize, look.squareSide);
  const double boxStart = rowEnd - 2 - box.length;
  const MarkedText question = parseTextMarks(entry.question);
  printText(sheet, question.text, x, centredAt(middle, look.questionSize), look.questionSize,
            roomBefore(boxStart, "解答欄に重なっています"), question.marks, line);
  drawAnswerBox(sheet, box, boxStart, middle, look.questionSize, key, line);
}

}  // namespace

std::vector<TermTestEntry> termTestSideEntries(const TermTestPaper& paper, TermTestSide side) {
  const size_t front = (paper.entries.size() + 1) / 2;
  if (side == TermTestSide::Front) return {paper.entries.begin(), paper.entries.begin() + qsizetype(front)};
  return {paper.entries.begin() + qsizetype(front), paper.entries.end()};
}

void drawTermTestSide(Sheet& sheet, const TermTestPaper& paper, TermTestSide side, bool key) {
  const Look& look = lookOf(paper.grade);
  drawHeader(sheet, paper, withVariant(paper, sideWord(side)), true, side == TermTestSide::Front);
  if (key) {
    const Rgb noted = sheet.surface().ForeColor;
    sheet.color(QBColor(12));
    const QString answerWord = str(look.answerWord);
    printText(sheet, answerWord, kNameCellStart + 3, centredAt((kHeaderMiddle + kHeaderLeft) / 2, look.labelSize),
              look.labelSize, roomBefore(kScoreBoxTop, "名前の欄からはみ出しています"));
    sheet.color(noted);
  }
  const std::vector<TermTestEntry> entries = termTestSideEntries(paper, side);
  const ItemGrid grid = itemGrid(int(entries.size()), kItemsInOneRow, kWidestItemColumn);
  drawGrid(sheet, grid, int(entries.size()));
  for (int k = 0; k < int(entries.size()); ++k) {
    const int row = k / grid.perRow, column = k % grid.perRow;
    drawItem(sheet, entries[size_t(k)], look, grid.rowStart(row), grid.rowStart(row) + grid.rowLength,
             grid.columnStart(column), grid.pitch, key);
  }
}

void drawTermTestAnswerList(Sheet& sheet, const TermTestPaper& paper) {
  const Look& look = lookOf(paper.grade);
  drawHeader(sheet, paper, withVariant(paper, str(look.answerWord)), false, false);
  const int count = int(paper.entries.size());
  const ItemGrid grid = itemGrid(count, kListItemsInOneRow, kListColumn);
  sheet.penStyle(kSolid);
  sheet.penWidth(3);
  sheet.box(kTop, kItemsRight, kBottom, kItemsLeft);
  if (grid.rows > 1) {
    sheet.penWidth(1);
    sheet.line(grid.rowStart(1), kItemsRight, grid.rowStart(1), kItemsLeft);
  }
  const double size = look.labelSize;
  for (int k = 0; k < count; ++k) {
    const TermTestEntry& entry = paper.entries[size_t(k)];
    const int row = k / grid.perRow, column = k % grid.perRow;
    const double rowStart = grid.rowStart(row), rowEnd = rowStart + grid.rowLength;
    const double y = centredAt(grid.columnStart(column) + grid.pitch / 2, size);
    printText(sheet, uprightNumber(entry.number), rowStart + kGap, y, size,
              roomBefore(rowEnd, "枠からはみ出しています"));
    const MarkedText answer = parseTextMarks(entry.answer);
    printText(sheet, answer.text, rowStart + kGap + 2 * pointsToMm(size), y, size,
              roomBefore(rowEnd, "枠からはみ出しています"), answer.marks, kTermTestLineBase + entry.number);
  }
}

}  // namespace quillet
