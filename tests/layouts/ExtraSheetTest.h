#pragma once
// What the extra-sheet tests look at: the page one sheet procedure draws,
// and the documents of a whole print job, split into texts and lines.

#include "layouts/Sheet.h"
#include "print/Document.h"
#include "job/ComposeSheets.h"
#include "print/PrintOutput.h"
#include "job/PrintRequest.h"
#include "print/PrintSurface.h"
#include "support/JobSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace quillet::sheettest {

inline constexpr double kTolerance = 1e-9;
inline constexpr Paper kAllPapers[] = {Paper::A4, Paper::A5, Paper::B5, Paper::B6};

// Height of a text band at `points` on the page.
inline double lineHeightMm(double points) { return points * 25.4 / 72.0; }

// The single page that `procedure` draws on `paper`, with no working copy:
// a sheet that tried to read data would throw.
inline Page drawnPage(void (*procedure)(Sheet&), Paper paper) {
  PrintSurface surface;
  surface.FontName = QString::fromUtf8(kDefaultPrintFont);
  Sheet sheet(surface, paper, nullptr);
  procedure(sheet);
  surface.EndDoc();
  std::vector<Document> documents = surface.takeDocuments();
  if (documents.size() != 1 || documents[0].pages.size() != 1)
    throw std::logic_error("a sheet procedure must draw exactly one page");
  return documents[0].pages[0];
}

using test::linesOf;
using test::textsOf;

inline std::vector<LineOp> boxesOf(const Page& page) {
  std::vector<LineOp> out;
  for (const LineOp& l : linesOf(page))
    if (l.box) out.push_back(l);
  return out;
}

// A working copy of 23 lines: header "H1".."H3", questions "Q1".."Q10" and
// the given ten answers (an empty one prints nothing).
inline QByteArray workingCopyWithAnswers(const std::vector<QString>& answers) {
  QByteArray bytes;
  for (int i = 1; i <= 3; ++i) bytes += "H" + QByteArray::number(i) + "\r\n";
  for (int i = 1; i <= 10; ++i) bytes += "Q" + QByteArray::number(i) + "\r\n";
  for (const QString& a : answers) bytes += a.toLatin1() + "\r\n";
  return bytes;
}

// Answers "A1".."A10".
inline QByteArray workingCopy() {
  std::vector<QString> answers;
  for (int i = 1; i <= 10; ++i) answers.push_back(QStringLiteral("A%1").arg(i));
  return workingCopyWithAnswers(answers);
}

// Runs a whole print job and returns its documents; fails the job loudly.
inline std::vector<Document> runJob(int templateIndex, Paper paper, AnswerOption answers,
                                    bool practiceSquares, const QByteArray& workingCopyBytes) {
  std::vector<Document> documents;
  const ComposedSheets result =
      test::recordJob(test::jobInput(templateIndex, paper, answers, practiceSquares, workingCopyBytes), &documents);
  if (!result.ok) throw std::runtime_error(result.message.toStdString());
  return documents;
}

// The answer lines on an extra page: the texts the job prints at size 27,
// after the sheet's own drawing.
inline std::vector<TextOp> answerLinesOf(const Page& page, double s) {
  std::vector<TextOp> out;
  for (const TextOp& t : textsOf(page))
    if (std::abs(t.font.sizePt - 27 * s) < kTolerance) out.push_back(t);
  return out;
}

// A line or box as the sheet's script gives it, in base millimetres.
struct ExpectedLine {
  double x1, y1, x2, y2;
  int width, style;
  bool box;
};

// Every text comes before every line, and the lines are exactly `expected`
// scaled by s (pens unscaled, all black).
inline void expectTextsThenLines(const Page& page, const std::vector<ExpectedLine>& expected, double s) {
  const size_t textCount = textsOf(page).size();
  for (size_t i = 0; i < page.ops.size(); ++i)
    EXPECT_EQ(std::holds_alternative<TextOp>(page.ops[i]), i < textCount) << "op " << i;

  const std::vector<LineOp> lines = linesOf(page);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_NEAR(lines[i].x1, expected[i].x1 * s, kTolerance);
    EXPECT_NEAR(lines[i].y1, expected[i].y1 * s, kTolerance);
    EXPECT_NEAR(lines[i].x2, expected[i].x2 * s, kTolerance);
    EXPECT_NEAR(lines[i].y2, expected[i].y2 * s, kTolerance);
    EXPECT_EQ(lines[i].width, expected[i].width);
    EXPECT_EQ(lines[i].style, expected[i].style);
    EXPECT_EQ(lines[i].box, expected[i].box);
    EXPECT_EQ(lines[i].color, kBlack);
  }
}

}  // namespace quillet::sheettest
