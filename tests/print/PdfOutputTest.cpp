// PDFs as a reader sees them, checked with poppler's command line tools:
// page count and size, fonts embedded as subsets, text that can be copied.

#include "print/PdfOutput.h"
#include "print/PdfSubsetFontNames.h"

#include "print/GuiApplicationForTests.h"

#include <QFile>
#include <QFontDatabase>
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
  static void SetUpTestSuite() { test::ensureGuiApplication(); }
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
      GTEST_SKIP() << "poppler-utils are not installed";
    if (!QFontDatabase::hasFamily(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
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

TEST_F(PdfOutputTest, SeveralDocumentsMakeOnePdfWithEachPageInItsOwnPaper) {
  // B5 (2 pages), A4 (1), B6 (1): the pages in order, each the size of its
  // document's paper, not the first document's.
  const std::vector<Document> documents = {sampleDocument(Paper::B5, 2), sampleDocument(Paper::A4, 1),
                                           sampleDocument(Paper::B6, 1)};
  const QString path = dir_.filePath(QStringLiteral("several.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(renderPdf(documents));
  file.close();
  const QSizeF expected[] = {{515.9, 728.5}, {515.9, 728.5}, {595.3, 841.9}, {362.8, 515.9}};
  EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))));
  for (int page = 1; page <= 4; ++page) {
    const QString n = QString::number(page);
    const QSizeF size = pageSizePt(run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, path})
                                       .replace(QRegularExpression(QStringLiteral("Page\\s+\\d+ size")), QStringLiteral("Page size")));
    EXPECT_NEAR(size.width(), expected[page - 1].width(), 0.6) << page;
    EXPECT_NEAR(size.height(), expected[page - 1].height(), 0.6) << page;
  }
}

TEST_F(PdfOutputTest, TheFontIsEmbeddedAsASubset) {
  const QString path = write(sampleDocument(Paper::B5, 2));
  const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
  const QStringList fonts = lines.filter(QStringLiteral("IPAGothic"));
  ASSERT_EQ(fonts.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
  // name type... encoding emb sub uni object generation
  const QStringList columns = fonts[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
  ASSERT_GE(columns.size(), 6);
  EXPECT_TRUE(columns[0].contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+IPAGothic$")))) << columns[0].toStdString();
  EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "embedded";
  EXPECT_EQ(columns[columns.size() - 4], QStringLiteral("yes")) << "subset";
  EXPECT_EQ(columns[columns.size() - 3], QStringLiteral("yes")) << "with a Unicode map";
  EXPECT_LT(QFile(path).size(), 100 * 1024) << "only the glyphs in use";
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

TEST(PdfSubsetFontNamesTest, LeavesWhatItDoesNotRecogniseAlone) {
  const QByteArray inputs[] = {
      QByteArray(),
      QByteArray("not a pdf at all"),
      QByteArray("%PDF-1.4\nstartxref\n999999\n%%EOF\n"),
      QByteArray("%PDF-1.4\nxref\n0 1\nstartxref\n9\n%%EOF\n"),
  };
  for (const QByteArray& input : inputs) EXPECT_EQ(tagSubsetFontNames(input), input);
}

TEST_F(PdfOutputTest, CrossReferencesStillPointAtTheirObjects) {
  const QByteArray pdf = renderPdf(sampleDocument(Paper::B5, 1));
  EXPECT_EQ(tagSubsetFontNames(pdf), pdf) << "already tagged: nothing to do";
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  const qint64 xref = pdf.mid(startxref + 9, 20).trimmed().split('\n')[0].toLongLong();
  ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
  const QList<QByteArray> header = pdf.mid(xref + 5, 20).split('\n');
  const int count = header[0].split(' ')[1].toInt();
  const qint64 entries = xref + 5 + header[0].size() + 1;
  for (int i = 1; i < count; ++i) {
    const QByteArray entry = pdf.mid(entries + 20 * i, 20);
    if (entry[17] != 'n') continue;
    EXPECT_TRUE(pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj")) << i;
  }
}

}  // namespace
