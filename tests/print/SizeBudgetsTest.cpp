// The size budgets the README gives, and the drawing copies that keep PDFs
// within them: a one-page worksheet PDF of at most 12 KB, the worksheet of
// examples/grade3-kanji.dat of at most 16 KB, drawn from copies of the fonts
// that keep every glyph but leave out the character map and the hinting.

#include "data/Cp932.h"
#include "data/KanjiDataFile.h"
#include "job/ComposeSheets.h"
#include "print/DrawingFont.h"
#include "print/FontConfig.h"
#include "print/PdfOutput.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace quillet;
using namespace quillet::test;

namespace {

constexpr qsizetype kOnePageWorksheetBudget = 12 * 1024;
constexpr qsizetype kGrade3WorksheetBudget = 16 * 1024;

// The tables of a TrueType/OpenType font file (not a collection): tag → length.
std::map<std::string, quint32> fontTables(const QByteArray& font) {
  std::map<std::string, quint32> tables;
  if (font.size() < 12) return tables;
  const auto* bytes = reinterpret_cast<const uchar*>(font.constData());
  const int count = qFromBigEndian<quint16>(bytes + 4);
  for (int i = 0; i < count && 12 + 16 * (i + 1) <= font.size(); ++i) {
    const uchar* record = bytes + 12 + 16 * i;
    tables[std::string(reinterpret_cast<const char*>(record), 4)] = qFromBigEndian<quint32>(record + 12);
  }
  return tables;
}

// The number of glyphs, from the 'maxp' table.
int glyphCount(const QByteArray& font) {
  const auto* bytes = reinterpret_cast<const uchar*>(font.constData());
  const int count = qFromBigEndian<quint16>(bytes + 4);
  for (int i = 0; i < count; ++i) {
    const uchar* record = bytes + 12 + 16 * i;
    if (std::string(reinterpret_cast<const char*>(record), 4) == "maxp")
      return qFromBigEndian<quint16>(bytes + qFromBigEndian<quint32>(record + 8) + 4);
  }
  return -1;
}

// The bench's working copy: a short title and class line, the same
// question and answer on every line.
QByteArray shortWorkingCopy() {
  QByteArray out;
  for (const char16_t* line : {u"三年生", u"第１回", u""}) out += *cp932::encode(QString::fromUtf16(line)) + "\r\n";
  for (int i = 0; i < 20; ++i) out += *cp932::encode(QStringLiteral("漢字を書く。")) + "\r\n";
  return out;
}

class SizeBudgets : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
  }
};

}  // namespace

TEST_F(SizeBudgets, ADrawingCopyKeepsEveryGlyphWithoutTheCharacterMapOrHinting) {
  const std::optional<FontFile> file = fontFileOf(QStringLiteral("IPAGothic"), false);
  ASSERT_TRUE(file);
  const QByteArray font = readAll(QFile::decodeName(file->path));
  ASSERT_EQ(file->index, 0) << "a collection; this test reads single fonts";
  const QByteArray copy = buildDrawingCopy(font, file->index);
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(glyphCount(copy), glyphCount(font));
  EXPECT_GT(glyphCount(font), 10000);
  const std::map<std::string, quint32> tables = fontTables(copy);
  for (const char* kept : {"glyf", "loca", "hmtx", "head"}) EXPECT_TRUE(tables.count(kept)) << kept;
  for (const char* left : {"cmap", "fpgm", "prep", "cvt ", "GSUB"}) EXPECT_FALSE(tables.count(left)) << left;
  EXPECT_LT(copy.size(), font.size());
}

TEST_F(SizeBudgets, AOnePageWorksheetPdfStaysWithinItsBudget) {
  for (int t = 0; t <= 8; ++t) {
    PrintRequest request;
    request.templateIndex = t;
    const ComposedSheets sheets = composeSheets(Exercise::fromBytes(shortWorkingCopy()), request);
    ASSERT_TRUE(sheets.ok) << t << ": " << sheets.message.toStdString();
    ASSERT_EQ(sheets.documents.front().pages.size(), 1u) << t;
    EXPECT_LE(renderPdf(sheets.documents.front()).size(), kOnePageWorksheetBudget) << "template " << t;
  }
}

TEST_F(SizeBudgets, TheGrade3ExampleWorksheetPdfStaysWithinItsBudget) {
  KanjiDataFile data;
  QString error;
  ASSERT_TRUE(readKanjiDataFile(QStringLiteral(QUILLET_SOURCE_DIR "/examples/grade3-kanji.dat"), &data, &error))
      << error.toStdString();
  const ComposedSheets sheets = composeSheets(Exercise::fromDataFile(data), PrintRequest());
  ASSERT_TRUE(sheets.ok) << sheets.message.toStdString();
  ASSERT_EQ(sheets.documents.front().pages.size(), 1u);
  EXPECT_LE(renderPdf(sheets.documents.front()).size(), kGrade3WorksheetBudget);
}
