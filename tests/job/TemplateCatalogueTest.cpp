// The template catalogue is the one place the templates are written down;
// the help's page of templates and the command line follow it.

#include "job/TemplateCatalogue.h"

#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

TEST(TemplateCatalogue, NumbersFamiliesAndAnswerSheets) {
  ASSERT_EQ(templateCount(), 9);
  const GradeBand bands[] = {GradeBand::Std, GradeBand::Std, GradeBand::Low, GradeBand::Low, GradeBand::Mid,
                             GradeBand::Mid, GradeBand::Std, GradeBand::Std, GradeBand::Std};
  for (int t = 0; t < templateCount(); ++t) {
    const TemplateEntry* entry = templateEntry(t);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, t);
    EXPECT_EQ(entry->band, bands[t]) << t;
    EXPECT_EQ(entry->answerSheet, t == 0   ? AnswerSheet::AnswerCopy
                                  : t == 1 ? AnswerSheet::AnswerStrip
                                           : AnswerSheet::AnswerPage)
        << t;
    EXPECT_EQ(entry->practiceGrid, t == 3 || t == 5) << t;
  }
  EXPECT_EQ(templateEntry(-1), nullptr);
  EXPECT_EQ(templateEntry(9), nullptr);
}

TEST(TemplateCatalogue, TheHelpDescribesEveryTemplateInOrder) {
  const QString page = QString::fromUtf8(readAll(QStringLiteral(QUILLET_SOURCE_DIR "/help/templates.html")));
  QStringList headings;
  const QRegularExpression heading(QStringLiteral("<h2><a name=\"t(\\d)\"></a>(.*?)</h2>"));
  for (auto it = heading.globalMatch(page); it.hasNext();) {
    const auto match = it.next();
    EXPECT_EQ(match.captured(1).toInt(), int(headings.size()));
    headings << match.captured(2);
  }
  EXPECT_EQ(headings, templateNames());
}
