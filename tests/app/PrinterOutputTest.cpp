// The printer output on real print jobs: a private CUPS scheduler with a
// queue that prints PDF into a file, and "print to file" chosen in Qt's dialog.

#include "support/CupsFixture.h"

#include "app/printing/DefaultPrinter.h"
#include "app/printing/PrinterOutput.h"
#include "print/Document.h"
#include "job/ComposeSheets.h"
#include "print/PageRenderer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace quillet;
using quillet::test::CupsFixture;
using quillet::test::SpooledJob;

namespace {

void ensureApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quillet_tests_app";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the test program ends
}

// Keeps this process away from any print service of the machine.
void pointAtNoPrintService(const QTemporaryDir& dir) {
  qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("no-such.sock")).toLocal8Bit());
}

// ---- What arrived: PDF pages read back with the poppler tools ----

QString popplerMissing() {
  for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      return QStringLiteral("%1 is not installed (package poppler-utils)").arg(QLatin1String(tool));
  return {};
}

QString runPoppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(runPoppler(QStringLiteral("pdfinfo"), {pdf}));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The page's size in points as the PDF states it, turned by its rotation.
QSizeF pageSizePt(const QString& pdf, int page) {
  const QString info = runPoppler(QStringLiteral("pdfinfo"),
                                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), pdf});
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral(R"(size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
  const QRegularExpressionMatch rotation = QRegularExpression(QStringLiteral(R"(rot:\s+(\d+))")).match(info);
  if (!size.hasMatch()) return {};
  QSizeF result(size.captured(1).toDouble(), size.captured(2).toDouble());
  if (rotation.hasMatch() && rotation.captured(1).toInt() % 180 == 90) result.transpose();
  return result;
}

bool isLandscape(const QSizeF& size) { return size.width() > size.height(); }

constexpr double kRasterPxPerMm = 10;  // 254 pixels per inch

// One page rendered in grey, as it would be seen on paper.
QImage rasterPage(const QString& pdf, int page) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  runPoppler(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(kRasterPxPerMm * 25.4), QStringLiteral("-gray"),
              QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
              QStringLiteral("-singlefile"), pdf, prefix});
  return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Whether the first page shows anything in the answers' red.
bool hasRedInk(const QString& pdf) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  runPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-singlefile"), pdf, prefix});
  const QImage image(prefix + QStringLiteral(".ppm"));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 100 && c.blue() < 100) return true;
    }
  return false;
}

bool isInk(const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 128; }

// Where ink lies on the page, in millimetres from the paper's top-left.
QRectF inkBoundsMm(const QImage& image) {
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (isInk(image, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return QRectF(left / kRasterPxPerMm, top / kRasterPxPerMm, (right + 1 - left) / kRasterPxPerMm,
                (bottom + 1 - top) / kRasterPxPerMm);
}

// Width in millimetres of the first run of ink along row yMm, from xMm on.
double inkRunMm(const QImage& image, double xMm, double yMm) {
  const int y = int(std::lround(yMm * kRasterPxPerMm));
  int x = int(std::lround(xMm * kRasterPxPerMm));
  while (x < image.width() && !isInk(image, x, y)) ++x;
  int end = x;
  while (end < image.width() && isInk(image, end, y)) ++end;
  return (end - x) / kRasterPxPerMm;
}

// ---- Documents ----

LineOp box(double x1, double y1, double x2, double y2, int width) {
  LineOp op;
  op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
  op.width = width;
  op.box = true;
  return op;
}

Page pageWith(std::vector<DrawOp> ops) {
  Page page;
  page.ops = std::move(ops);
  return page;
}

Document documentOf(std::vector<Page> pages, int copies = 1, int orientation = 1) {
  Document document;
  document.pages = std::move(pages);
  document.copies = copies;
  document.orientation = orientation;
  document.paper = Paper::A4;
  return document;
}

// A box's outline on paper: the rectangle grown by half the pen on each side.
QRectF expectedInkMm(const QRectF& boxMm, QPointF originMm, int penPixels) {
  const double halfPen = penPixels * 25.4 / kPenDotsPerInch / 2;
  return boxMm.translated(originMm).adjusted(-halfPen, -halfPen, halfPen, halfPen);
}

// Within a quarter millimetre on every edge (the raster is a tenth of one).
void expectSameRect(const QRectF& actual, const QRectF& expected, const char* what) {
  constexpr double kToleranceMm = 0.25;
  EXPECT_NEAR(actual.left(), expected.left(), kToleranceMm) << what;
  EXPECT_NEAR(actual.top(), expected.top(), kToleranceMm) << what;
  EXPECT_NEAR(actual.right(), expected.right(), kToleranceMm) << what;
  EXPECT_NEAR(actual.bottom(), expected.bottom(), kToleranceMm) << what;
}

// ---- On a print queue ----

class PrinterOutputOnQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const QString& missing : {CupsFixture::missingPrerequisite(), popplerMissing()})
      if (!missing.isEmpty()) GTEST_SKIP() << "no print system to test with: " << missing.toStdString();
    QString error;
    ASSERT_TRUE(cups_.start(&error)) << error.toStdString();
    ensureApplication();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPrinterName(QString::fromLatin1(CupsFixture::kQueue));
    ASSERT_EQ(printer_->printerName(), QString::fromLatin1(CupsFixture::kQueue));
    // The queue receives the PDF a PDF file would hold, with its own margin.
    origin_ = QPointF(kPdfOriginMm, kPdfOriginMm);
  }

  bool deliver(const std::vector<Document>& documents) {
    PrinterOutput output(*printer_);
    error_.clear();
    return output.deliver(documents, &error_);
  }

  std::vector<SpooledJob> waitForJobs(int count) {
    QString error;
    EXPECT_TRUE(cups_.waitForJobs(count, &error)) << error.toStdString();
    return cups_.jobs();
  }

  CupsFixture cups_;
  std::unique_ptr<QPrinter> printer_;
  QPointF origin_;
  QString error_;
};

TEST_F(PrinterOutputOnQueueTest, DefaultPrinterIsTheSystemsDefaultQueue) {
  EXPECT_EQ(defaultPrinterName(), QString::fromLatin1(CupsFixture::kQueue));
}

// What comes out of the printer: every page, each line at its millimetres
// from the corner of the printable area, pens in 600-dpi device pixels.
TEST_F(PrinterOutputOnQueueTest, PagesComeOutAtTheirMillimetresFromThePrintableCorner) {
  const QRectF heavyBox(QPointF(20, 30), QPointF(100, 60));
  const QRectF cornerBox(QPointF(0, 0), QPointF(40, 20));
  TextOp text;
  text.x = 20, text.y = 80, text.text = QStringLiteral("漢字");
  text.font.name = QStringLiteral("@IPAGothic"), text.font.sizePt = 20;
  const Document document = documentOf({
      pageWith({box(20, 30, 100, 60, 12), text}),
      pageWith({box(0, 0, 40, 20, 6)}),
  });

  ASSERT_TRUE(deliver({document})) << error_.toStdString();
  const std::vector<SpooledJob> jobs = waitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].text(QStringLiteral("job-name")), QStringLiteral("クイレット")) << "a document without a title";
  EXPECT_EQ(jobs[0].text(QStringLiteral("document-format")), QStringLiteral("application/pdf"));

  const QString printed = cups_.printedPdf();
  ASSERT_EQ(pageCount(printed), 2);
  EXPECT_NEAR(pageSizePt(printed, 1).width(), 595, 1);  // the queue's A4
  EXPECT_NEAR(pageSizePt(printed, 1).height(), 842, 1);

  const QImage first = rasterPage(printed, 1);
  // The text lies below the box; above y 75 there is only the box.
  const QImage boxOnly = first.copy(0, 0, first.width(), int(75 * kRasterPxPerMm));
  expectSameRect(inkBoundsMm(boxOnly), expectedInkMm(heavyBox, origin_, 12), "heavy box on page 1");
  // A pen of 12 device pixels at 600 pixels per inch is 0.508 mm wide.
  EXPECT_NEAR(inkRunMm(first, origin_.x() + 10, origin_.y() + 45), 12 * 25.4 / 600, 0.15);
  EXPECT_TRUE(runPoppler(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")})
                  .contains(QStringLiteral("漢")))
      << "the text of page 1 is missing";

  expectSameRect(inkBoundsMm(rasterPage(printed, 2)), expectedInkMm(cornerBox, origin_, 6),
                 "box at the printable corner on page 2");
}

// Two documents make two jobs, in order, each with the copy count; the
// printer's filters then print every copy.
TEST_F(PrinterOutputOnQueueTest, EachDocumentIsOneJobWithItsCopies) {
  const QRectF firstBox(QPointF(10, 10), QPointF(50, 30));
  const QRectF secondBox(QPointF(60, 100), QPointF(120, 140));
  const std::vector<Document> documents = {
      documentOf({pageWith({box(10, 10, 50, 30, 6)})}, 2),
      documentOf({pageWith({box(60, 100, 120, 140, 6)})}, 2),
  };

  ASSERT_TRUE(deliver(documents)) << error_.toStdString();
  const std::vector<SpooledJob> jobs = waitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  const QRectF expected[] = {expectedInkMm(firstBox, origin_, 6), expectedInkMm(secondBox, origin_, 6)};
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE("job " + std::to_string(jobs[i].id));
    EXPECT_EQ(jobs[i].integer(QStringLiteral("copies")), 2);
    ASSERT_EQ(pageCount(jobs[i].documentPath), 1);
    expectSameRect(inkBoundsMm(rasterPage(jobs[i].documentPath, 1)), expected[i], "the job's page");
  }
  // The queue's output is the last job: its one page, twice.
  const QString printed = cups_.printedPdf();
  ASSERT_EQ(pageCount(printed), 2);
  for (int page = 1; page <= 2; ++page)
    expectSameRect(inkBoundsMm(rasterPage(printed, page)), expected[1], "a printed copy");
}

// The print command as the main window runs it: template 0 with the answers
// is two documents, the worksheet and its answer copy, so two print jobs.
TEST_F(PrinterOutputOnQueueTest, PrintJobWithAnswerCopyPrintsTwoJobs) {
  PrintRequest request;
  request.templateIndex = 0;
  request.paper = Paper::A4;
  request.answers = AnswerOption::Print;
  request.copies = 2;  // as the printer dialog answered
  PrinterOutput output(*printer_);

  const PrintJobResult result = printSheets(Exercise::fromBytes(test::sampleExerciseBytes()), request, output);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  const std::vector<SpooledJob> jobs = waitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  for (const SpooledJob& job : jobs) {
    SCOPED_TRACE("job " + std::to_string(job.id));
    EXPECT_EQ(job.integer(QStringLiteral("copies")), 2);
    EXPECT_EQ(pageCount(job.documentPath), 1);
    // Named after the exercise's title line, on the paper of the job.
    EXPECT_EQ(job.text(QStringLiteral("job-name")), QStringLiteral("三年生　漢字テスト（１）"));
    EXPECT_TRUE(job.text(QStringLiteral("media")).contains(QStringLiteral("a4"))) << job.text(QStringLiteral("media")).toStdString();
  }
  // The answer copy carries the answers in red; the worksheet has none.
  EXPECT_FALSE(hasRedInk(jobs[0].documentPath));
  EXPECT_TRUE(hasRedInk(jobs[1].documentPath));
  EXPECT_EQ(pageCount(cups_.printedPdf()), 2);  // the answer copy, twice
}

// Orientation is the job's orientation-requested (4 landscape, 3 portrait);
// the document itself is the same portrait PDF either way.
TEST_F(PrinterOutputOnQueueTest, OrientationIsAskedOfThePrinter) {
  const Page page = pageWith({box(20, 30, 100, 60, 6)});
  ASSERT_TRUE(deliver({documentOf({page}, 1, 2)})) << error_.toStdString();
  ASSERT_TRUE(deliver({documentOf({page}, 1, 1)})) << error_.toStdString();
  const std::vector<SpooledJob> jobs = waitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].integer(QStringLiteral("orientation-requested")), 4);
  EXPECT_EQ(jobs[1].integer(QStringLiteral("orientation-requested")), 3);
  EXPECT_FALSE(isLandscape(pageSizePt(jobs[0].documentPath, 1)));
  EXPECT_FALSE(isLandscape(pageSizePt(cups_.printedPdf(), 1)));
}

// A print system that does not take the job fails the delivery with a
// reason, instead of reporting a print that never happens.
TEST_F(PrinterOutputOnQueueTest, RefusedJobFailsTheDelivery) {
  struct Case {
    const char* name;
    std::function<void(CupsFixture&)> breakPrinting;
  };
  const Case cases[] = {
      {"queue rejects jobs",
       [](CupsFixture& cups) {
         QString error;
         ASSERT_TRUE(cups.runTool(QStringLiteral("cupsreject"), {QString::fromLatin1(CupsFixture::kQueue)}, &error))
             << error.toStdString();
       }},
      {"print service stopped", [](CupsFixture& cups) { cups.stop(); }},
  };
  const Document document = documentOf({pageWith({box(20, 30, 100, 60, 6)})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breakPrinting(cups_);
    EXPECT_FALSE(deliver({document}));
    EXPECT_TRUE(error_.contains(QString::fromLatin1(CupsFixture::kQueue))) << error_.toStdString();
  }
  EXPECT_TRUE(cups_.jobs().empty());
  EXPECT_FALSE(QFile::exists(cups_.printedPdf()));
}

// ---- Without a print service ----

TEST(PrinterOutputWithoutPrintServiceTest, NoDefaultPrinterAndNoPrint) {
  QTemporaryDir dir;
  pointAtNoPrintService(dir);
  ensureApplication();

  // It answers at once; a hang would be ended by the test's time limit.
  EXPECT_EQ(defaultPrinterName(), QString());

  QPrinter printer(QPrinter::HighResolution);
  PrinterOutput output(printer);
  QString error;
  EXPECT_FALSE(output.deliver({documentOf({pageWith({box(20, 30, 100, 60, 6)})})}, &error));
  EXPECT_FALSE(error.isEmpty());
}

// ---- Printing to a file ----

class PrinterOutputToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = popplerMissing();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(dir_.isValid());
    pointAtNoPrintService(dir_);
    ensureApplication();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(10, 15, 10, 15), QPageLayout::Millimeter));
    printer_->setOutputFileName(dir_.filePath(QStringLiteral("sheet.pdf")));
  }

  QTemporaryDir dir_;
  std::unique_ptr<QPrinter> printer_;
  const std::vector<Document> documents_ = {
      documentOf({pageWith({box(20, 30, 100, 60, 6)}), pageWith({box(0, 0, 40, 20, 6)})}),
      documentOf({pageWith({box(60, 100, 120, 140, 6)})}),
  };
};

TEST_F(PrinterOutputToFileTest, EachDocumentGoesToItsOwnNumberedFile) {
  PrinterOutput output(*printer_);
  QString error;
  ASSERT_TRUE(output.deliver(documents_, &error)) << error.toStdString();

  const QString first = dir_.filePath(QStringLiteral("sheet.pdf"));
  const QString second = dir_.filePath(QStringLiteral("sheet-2.pdf"));
  ASSERT_EQ(pageCount(first), 2);
  ASSERT_EQ(pageCount(second), 1);
  // The same PDF as the PDF output writes: its own margin, not the printer's.
  const QPointF margin(kPdfOriginMm, kPdfOriginMm);
  expectSameRect(inkBoundsMm(rasterPage(first, 1)), expectedInkMm(QRectF(20, 30, 80, 30), margin, 6), "sheet.pdf page 1");
  expectSameRect(inkBoundsMm(rasterPage(second, 1)), expectedInkMm(QRectF(60, 100, 60, 40), margin, 6), "sheet-2.pdf");
  // The printer still prints to the file the dialog chose.
  EXPECT_EQ(printer_->outputFileName(), first);
  EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);
}

TEST_F(PrinterOutputToFileTest, AFailedJobLeavesTheFilesThatWereThereAlone) {
  // sheet.pdf is the user's from an earlier job; the new job's second file cannot be written.
  struct Case {
    const char* what;
    bool fullDisk;
  };
  for (const Case& c : {Case{"a folder stands at sheet-2.pdf", false}, Case{"the disk is full", true}}) {
    QTemporaryDir plain;
    std::optional<test::SmallDisk> disk;
    QString folder = plain.path();
    if (c.fullDisk) {
      disk.emplace(256);
      if (!disk->available()) {
        std::printf("skipped \"%s\": %s\n", c.what, qPrintable(disk->skipReason()));
        continue;
      }
      folder = disk->path();
    }
    const QString first = folder + QStringLiteral("/sheet.pdf");
    test::writeAll(first, "%PDF-1.4 the user's earlier sheet\n%%EOF\n");
    if (c.fullDisk) disk->fill(2 * 4096 + 512);  // room for the job's record and one file, not two
    else ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sheet-2.pdf")));
    printer_->setOutputFileName(first);
    PrinterOutput output(*printer_);
    QString error;
    EXPECT_FALSE(output.deliver(documents_, &error)) << c.what;
    EXPECT_TRUE(error.contains(QStringLiteral("sheet-2.pdf"))) << c.what << ": " << error.toStdString();
    EXPECT_EQ(test::readAll(first), "%PDF-1.4 the user's earlier sheet\n%%EOF\n") << c.what;
    QStringList expected{QStringLiteral("sheet.pdf")};
    if (c.fullDisk) expected.prepend(QStringLiteral("padding"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected) << c.what;
  }
}

}  // namespace
