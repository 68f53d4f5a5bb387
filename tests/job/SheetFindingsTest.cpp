// Findings the README names, each with the message the user reads: lines
// past the 23rd, which no sheet prints, and ruby that runs off the paper.

#include "data/Cp932.h"
#include "job/ComposeSheets.h"
#include "print/PageFindings.h"
#include "print/TextOverflow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// The sample set with `extra` lines after its 23rd.
QByteArray sampleWith(const QList<QByteArray>& extra) {
  QByteArray bytes = sampleExerciseBytes();
  for (const QByteArray& line : extra) bytes += line + "\r\n";
  return bytes;
}

}  // namespace

TEST(SheetFindings, LinesPastThe23rdAreReportedFromTheFirstThatIsNotBlank) {
  struct Case {
    QList<QByteArray> extra;
    int firstReported;  // 0: none
  };
  const Case cases[] = {
      {{"L24", "L25"}, 24},
      {{"", "  ", "L26"}, 26},  // blank lines at the end are nothing to report
      {{"", ""}, 0},
  };
  for (const Case& c : cases) {
    for (const AnswerOption answers : {AnswerOption::None, AnswerOption::Print}) {
      PrintRequest request;
      request.templateIndex = 2;
      request.answers = answers;
      const ComposedSheets sheets = composeSheets(Exercise::fromBytes(sampleWith(c.extra)), request);
      ASSERT_TRUE(sheets.ok) << sheets.message.toStdString();
      std::vector<Finding> unused;
      for (const Finding& f : sheets.findings)
        if (f.kind == Finding::UnusedLines) unused.push_back(f);
      if (c.firstReported == 0) {
        EXPECT_TRUE(unused.empty()) << unused.front().message.toStdString();
        continue;
      }
      ASSERT_EQ(unused.size(), 1u) << c.firstReported;
      EXPECT_EQ(unused[0].line, c.firstReported);
      EXPECT_EQ(unused[0].message,
                QStringLiteral("%1 行目から先は印刷されません（1 枚は 23 行までです）").arg(c.firstReported));
    }
  }
}

// A text right at the printable area's edge on the side its ruby stands:
// the text is on the paper, its reading is not.
TEST(SheetFindings, RubyOffThePaperIsReportedAsSuch) {
  const Paper paper = Paper::B5;
  const QRectF area = printableAreaMm(paper);
  TextOp question;
  question.text = QStringLiteral("湖の岸");
  question.font.name = QString::fromUtf8(kDefaultPrintFont);
  question.font.sizePt = 12;
  question.line = 5;  // question 2
  question.marks = {{TextMark::Ruby, 0, 1, QStringLiteral("みずうみ")}};
  question.x = area.left() + 20;
  const auto findingsAt = [&](double y) {
    question.y = y;
    Document document;
    document.paper = paper;
    document.pages.push_back(Page{{question}});
    return pageFindings({document});
  };
  // The reading stands on the side of smaller y: at that edge it leaves.
  const Findings atTheEdge = findingsAt(area.top());
  ASSERT_EQ(atTheEdge.size(), 1u);
  EXPECT_EQ(atTheEdge[0].kind, Finding::RubyLeavesPaper);
  EXPECT_EQ(atTheEdge[0].line, 5);
  EXPECT_EQ(atTheEdge[0].message, QStringLiteral("問 2 のふりがな「みずうみ」が用紙からはみ出しています"));
  // At the other edge the text and its reading are both on the paper.
  const Findings atTheOtherEdge = findingsAt(area.bottom() - pointsToMm(question.font.sizePt));
  EXPECT_TRUE(atTheOtherEdge.empty()) << atTheOtherEdge.front().message.toStdString();
}
