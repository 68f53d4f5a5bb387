#include "layouts/Sheet.h"
#include "print/PrintSurface.h"

#include <gtest/gtest.h>

using namespace quillet;

TEST(PrintSurface, LineEndAddsOneEmAndEmptyTextDrawsNothing) {
  PrintSurface surface;
  surface.FontSize = 12;
  surface.CurrentX = 19;
  surface.CurrentY = 48;
  surface.Print(QStringLiteral("漢字"));
  EXPECT_NEAR(surface.CurrentY, 48 + 12 * 25.4 / 72, 1e-9);  // 52.233
  surface.Print(QString());
  EXPECT_NEAR(surface.CurrentY, 48 + 2 * 12 * 25.4 / 72, 1e-9);

  surface.FontSize = 27;
  surface.CurrentY = 46;
  surface.Print(QStringLiteral("答"));
  surface.Print(QString());
  EXPECT_NEAR(surface.CurrentY - 46, 19.05, 1e-9);

  surface.EndDoc();
  const auto docs = surface.takeDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 1u);
  EXPECT_EQ(docs[0].pages[0].ops.size(), 2u);  // the empty texts drew nothing
}

TEST(PrintSurface, EndDocTwiceGivesOneDocumentAndStateCrossesDocuments) {
  PrintSurface surface;
  EXPECT_FALSE(surface.hasOpenDocument());
  surface.EndDoc();  // nothing drawn since start: nothing at all
  EXPECT_TRUE(surface.takeDocuments().empty());

  surface.FontName = QStringLiteral("@IPAゴシック");
  surface.Copies = 2;
  surface.DrawWidth = 6;
  surface.ForeColor = QBColor(12);
  surface.Line(0, 0, 10, 0, QBColor(0));
  surface.Print(QStringLiteral("赤"));
  surface.NewPage();
  surface.Box(1, 1, 2, 2, QBColor(0));
  surface.EndDoc();
  surface.EndDoc();
  surface.Print(QString());  // an empty text does not start a document
  surface.EndDoc();

  auto docs = surface.takeDocuments();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0].pages.size(), 2u);
  EXPECT_EQ(docs[0].copies, 2);
  const auto& line = std::get<LineOp>(docs[0].pages[0].ops[0]);
  EXPECT_EQ(line.width, 6);
  EXPECT_EQ(line.color, kBlack);  // lines take their own colour, not ForeColor
  const auto& text = std::get<TextOp>(docs[0].pages[0].ops[1]);
  EXPECT_EQ(text.color, kRed);
  EXPECT_TRUE(std::get<LineOp>(docs[0].pages[1].ops[0]).box);

  // Nothing was reset by EndDoc.
  EXPECT_EQ(surface.FontName, QStringLiteral("@IPAゴシック"));
  EXPECT_EQ(surface.DrawWidth, 6);
  EXPECT_EQ(surface.ForeColor, kRed);
  surface.Print(QStringLiteral("次"));
  surface.EndDoc();
  docs = surface.takeDocuments();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(std::get<TextOp>(docs[0].pages[0].ops[0]).font.name, QStringLiteral("@IPAゴシック"));
}

TEST(Sheet, ScalesCoordinatesAndSizesButNeverPenWidths) {
  struct Case {
    Paper paper;
    double x1, y1, x2, y2, size;
  };
  const Case cases[] = {
      {Paper::B5, 15, 15, 160, 33, 12},
      {Paper::A4, 17.55, 17.55, 187.2, 38.61, 14.04},
      {Paper::A5, 12.3, 12.3, 131.2, 27.06, 9.84},
      {Paper::B6, 10.5, 10.5, 112, 23.1, 8.4},
  };
  for (const Case& c : cases) {
    PrintSurface surface;
    Sheet sheet(surface, c.paper, nullptr);
    sheet.penWidth(6);
    sheet.box(15, 15, 160, 33);
    sheet.text(QStringLiteral("名"), 15, 15, 12);
    surface.EndDoc();
    const Page page = surface.takeDocuments().at(0).pages.at(0);
    const auto& box = std::get<LineOp>(page.ops[0]);
    EXPECT_NEAR(box.x1, c.x1, 1e-9);
    EXPECT_NEAR(box.y1, c.y1, 1e-9);
    EXPECT_NEAR(box.x2, c.x2, 1e-9);
    EXPECT_NEAR(box.y2, c.y2, 1e-9);
    EXPECT_EQ(box.width, 6);
    EXPECT_NEAR(std::get<TextOp>(page.ops[1]).font.sizePt, c.size, 1e-9);
  }
}

TEST(Sheet, AFrameThatReadsDataFails) {
  PrintSurface surface;
  Sheet sheet(surface, Paper::B5, nullptr);
  EXPECT_THROW(sheet.dataLine(0, 0), MissingLineError);
}
