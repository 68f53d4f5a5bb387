// The editor's margin names each line of the set and marks the lines past
// the 23rd and those missing, without moving the text box.

#include "EditorTestSupport.h"

#include "app/editor/LineLabelledEdit.h"
#include "app/editor/SetLineNames.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QString linesOf(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << QStringLiteral("行%1").arg(i);
  return lines.join(u'\n') + u'\n';
}

// Whether the margin shows the colour of a marked line anywhere.
bool marginShowsAMark(LineLabelledEdit* box) {
  const QImage image = box->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < box->marginWidth(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 220, 220)) return true;
  return false;
}

}  // namespace

TEST(EditorLineLabels, NameEachLineAndMarkTheMissingAndTheExtraOnes) {
  EditorFixture f;
  auto* box = f.control<LineLabelledEdit>("Text2");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry(), QRect(432, 16, 233, 329));  // the window's layout is unchanged
  f.editor->show();

  struct Case {
    int lines;
    QStringList marked;
  };
  const Case cases[] = {
      {23, {}},
      {21, {QStringLiteral("答9"), QStringLiteral("答10")}},
      {25, {QStringLiteral("24"), QStringLiteral("25")}},
  };
  for (const Case& c : cases) {
    box->setPlainText(linesOf(c.lines));
    QStringList names;
    QStringList marked;
    for (const LineLabelledEdit::Label& label : box->labels()) {
      names << label.text;
      if (label.marked) marked << label.text;
    }
    EXPECT_EQ(names.mid(0, 5), (QStringList{QStringLiteral("タイトル"), QStringLiteral("日付"), QStringLiteral("指示"),
                                            QStringLiteral("問1"), QStringLiteral("問2")}));
    EXPECT_EQ(names[12], QStringLiteral("問10"));
    EXPECT_EQ(names[22], QStringLiteral("答10"));
    EXPECT_EQ(marked, c.marked) << c.lines;
    EXPECT_EQ(marginShowsAMark(box), !c.marked.isEmpty()) << c.lines;
    EXPECT_EQ(setShapeProblem(box->toPlainText()).isEmpty(), c.marked.isEmpty()) << c.lines;
  }
  EXPECT_EQ(setShapeProblem(linesOf(21)), QStringLiteral("このデータは 21 行で、答9、答10 の行がありません。"));
  EXPECT_EQ(setShapeProblem(linesOf(25)), QStringLiteral("このデータは 25 行です。24 行目から後の 2 行は印刷されません。"));
  // The break after the last line opens no line of its own; a text without it is the same set.
  EXPECT_TRUE(setShapeProblem(linesOf(23).chopped(1)).isEmpty());
}
