// PDFs as a reader sees them, checked with poppler's command line tools:
// page count and size, fonts embedded as subsets, text that can be copied.

#include "print/PdfOutput.h"


#include <QFile>
#include "print/FontConfig.h"
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;

namespace {

TextOp text(double x, double y, const QString& s, double sizePt = 20) {
  TextOp op;
  op.x = x;
  op.y = y;
  op.text = s;
  op.font.name = QStringLiteral("@ＭＳゴシック");
  op.font.sizePt = sizePt;
  return op;
}

Document sampleDocument(Paper paper, int pageCount) {
  Document document;
  document.paper = paper;
  for (int i = 0; i < pageCount; ++i) {
    Page page;
    page.ops.emplace_back(text(15, 20, QStringLiteral("三年生　漢字テスト（５）")));
    page.ops.emplace_back(text(15, 40, QStringLiteral("「かっこ」、。ー ABC 123")));
    TextOp bold = text(15, 60, QStringLiteral("太字と下線"));
    bold.font.bold = bold.font.underline = true;
    page.ops.emplace_back(bold);
    page.ops.emplace_back(LineOp{15, 15, 160, 33, kBlack, 6, kSolid, true});
    document.pages.push_back(page);
  }
  return document;
}

class PdfOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
      GTEST_SKIP() << "poppler-utils are not installed";
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
    ASSERT_TRUE(dir_.isValid());
  }

  QString write(const Document& document) {
    const QString path = dir_.filePath(QStringLiteral("doc%1.pdf").arg(++count_));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(renderPdf(document));
    return path;
  }

  // Runs a poppler tool; its error output must be empty (no syntax errors).
  static QString run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString();
    EXPECT_EQ(process.readAllStandardError().trimmed(), QByteArray()) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  static QSizeF pageSizePt(const QString& pdfinfo) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(pdfinfo);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
  }

  QTemporaryDir dir_;
  int count_ = 0;
};

TEST_F(PdfOutputTest, PagesHaveTheCountAndSizeOfThePaper) {
  const struct {
    Paper paper;
    int pages;
    QSizeF sizePt;
  } cases[] = {{Paper::B5, 2, {515.9, 728.5}}, {Paper::A4, 1, {595.3, 841.9}}};
  for (const auto& c : cases) {
    const QString info = run(QStringLiteral("pdfinfo"), {write(sampleDocument(c.paper, c.pages))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages)))) << info.toStdString();
    const QSizeF size = pageSizePt(info);
    EXPECT_NEAR(size.width(), c.sizePt.width(), 0.6) << info.toStdString();
    EXPECT_NEAR(size.height(), c.sizePt.height(), 0.6) << info.toStdString();
  }
}

// cairo may embed a font twice (its Latin letters as a simple font, the rest
// as a composite one); every copy must be a tagged subset with a Unicode map.
TEST_F(PdfOutputTest, TheFontIsEmbeddedAsASubset) {
  const QString path = write(sampleDocument(Paper::B5, 2));
  const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
  const QStringList fonts = lines.filter(QStringLiteral("IPAGothic"));
  ASSERT_GE(fonts.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\S"))).size(), fonts.size() + 2) << "IPAGothic only (below the two heading lines)";
  for (const QString& font : fonts) {
    // name type... encoding emb sub uni object generation
    const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 6);
    EXPECT_TRUE(columns[0].contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+IPAGothic$")))) << columns[0].toStdString();
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "embedded";
    EXPECT_EQ(columns[columns.size() - 4], QStringLiteral("yes")) << "subset";
    EXPECT_EQ(columns[columns.size() - 3], QStringLiteral("yes")) << "with a Unicode map";
  }
  EXPECT_LT(QFile(path).size(), 30 * 1024) << "only the glyphs in use";
}

TEST_F(PdfOutputTest, TextCanBeCopiedOutOnceInReadingOrder) {
  const QString path = write(sampleDocument(Paper::A4, 1));
  QString extracted = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
  extracted.remove(QRegularExpression(QStringLiteral("\\s")));
  EXPECT_TRUE(extracted.contains(QStringLiteral("漢字テスト"))) << extracted.toStdString();
  EXPECT_TRUE(extracted.contains(QStringLiteral("ABC123"))) << extracted.toStdString();
  // The emboldening second pass is not text of its own.
  EXPECT_EQ(extracted.count(QStringLiteral("太")), 1) << extracted.toStdString();
}

TEST_F(PdfOutputTest, TheMetadataCarriesTheTitleAndTheCreator) {
  Document document = sampleDocument(Paper::B5, 1);
  document.title = QStringLiteral("三年生　漢字テスト（５）");
  const QString info = run(QStringLiteral("pdfinfo"), {write(document)});
  EXPECT_TRUE(info.contains(QStringLiteral("Title:           三年生　漢字テスト（５）\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Quillet\n"))) << info.toStdString();
}

// A batch in one file: every page keeps the paper of its own document.
TEST_F(PdfOutputTest, SeveralDocumentsGoIntoOneFileEachPageInItsOwnPaper) {
  const std::vector<Document> documents = {sampleDocument(Paper::A4, 2), sampleDocument(Paper::B6, 1),
                                           sampleDocument(Paper::A5, 1)};
  const QString path = dir_.filePath(QStringLiteral("batch.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(renderPdf(documents));
  file.close();
  const QString info =
      run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("4"), path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n")))) << info.toStdString();
  const QSizeF expected[] = {{595.3, 841.9}, {595.3, 841.9}, {362.8, 515.9}, {419.5, 595.3}};
  for (int page = 1; page <= 4; ++page) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(Page\s+%1 size:\s+([\d.]+) x ([\d.]+) pts)").arg(page)).match(info);
    ASSERT_TRUE(m.hasMatch()) << page << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), expected[page - 1].width(), 0.6) << page;
    EXPECT_NEAR(m.captured(2).toDouble(), expected[page - 1].height(), 0.6) << page;
  }
}

}  // namespace
