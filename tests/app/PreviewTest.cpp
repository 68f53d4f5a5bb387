// The print preview: the pages it shows against the PDF of the same job,
// following the main window's settings, its keys and zoom, failed jobs,
// texts that run off the paper, Save as PDF and the data editor's preview.

#include "MainWindowTestSupport.h"

#include "app/editor/EditorWindow.h"
#include "app/preview/PageImage.h"
#include "app/preview/PageView.h"
#include "app/preview/PreviewJob.h"
#include "app/preview/PreviewWindow.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "data/Cp932.h"
#include "data/FilePaths.h"
#include "print/PageRaster.h"
#include "print/PdfOutput.h"
#include "print/PngOutput.h"
#include "support/CommandLine.h"
#include "support/JobSupport.h"
#include "print/JapaneseFonts.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// ---- The pages against the PDF, rasterised by poppler ----

QImage popplerPage(const QByteArray& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("job.pdf"));
  writeAll(file, pdf);
  const QString prefix = dir.filePath(QStringLiteral("page"));
  QProcess process;
  process.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-singlefile"), file, prefix});
  process.waitForFinished(60000);
  return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

QImage turnedClockwise(const QImage& image) { return image.transformed(QTransform().rotate(90)); }

bool isInk(const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 160; }

// Ink within two pixels (a third of a millimetre at 150 dpi).
bool inkNear(const QImage& image, int x, int y) {
  constexpr int kReach = 2;
  for (int ny = std::max(0, y - kReach); ny <= std::min(image.height() - 1, y + kReach); ++ny)
    for (int nx = std::max(0, x - kReach); nx <= std::min(image.width() - 1, x + kReach); ++nx)
      if (isInk(image, nx, ny)) return true;
  return false;
}

// The share of the ink of `a` that has no ink of `b` near it. The two
// renderers shade edges differently, round glyph positions to pixels each
// their own way (up to a pixel and a half apart) and draw lines finer than
// a pixel differently (a dotted hairline comes out solid from poppler); a
// missing, moved or different stroke leaves ink without a partner.
double unmatchedInk(const QImage& a, const QImage& b) {
  long ink = 0, unmatched = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (isInk(a, x, y)) {
        ++ink;
        if (!inkNear(b, x, y)) ++unmatched;
      }
  return ink ? double(unmatched) / double(ink) : 0;
}

PrintJobInput jobSettings(int templateIndex, Paper paper, AnswerOption answers, bool squares,
                          const QByteArray& data = sampleExerciseBytes()) {
  return test::jobInput(templateIndex, paper, answers, squares, data + "\r\n");
}

TEST(PreviewPages, EqualThePdfPagesTurnedAsRead) {
  ensureWidgetApplication();
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "pdftoppm is not installed (package poppler-utils)";
  constexpr int kDpi = 150;
  struct Case {
    int templateIndex;
    Paper paper;
    AnswerOption answers;
    bool squares;
    int documents;
  };
  const Case cases[] = {
      {0, Paper::A4, AnswerOption::Print, false, 2},
      {2, Paper::B5, AnswerOption::ReadingTest, true, 1},
      {5, Paper::A5, AnswerOption::ReadWrite, false, 1},
      {8, Paper::B6, AnswerOption::Print, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateIndex);
    const ComposedSheets job = runPreviewJob(jobSettings(c.templateIndex, c.paper, c.answers, c.squares));
    ASSERT_TRUE(job.ok) << job.message.toStdString();
    ASSERT_EQ(int(job.documents.size()), c.documents);
    for (const Document& document : job.documents) {
      const QByteArray pdf = renderPdf(document);
      for (int p = 0; p < int(document.pages.size()); ++p) {
        SCOPED_TRACE(p);
        const QImage shown =
            renderPageImage(document.pages[size_t(p)], document.paper, kDpi, true).convertToFormat(QImage::Format_Grayscale8);
        const QImage printed = turnedClockwise(popplerPage(pdf, p + 1, kDpi));
        ASSERT_FALSE(printed.isNull());
        EXPECT_LE(std::abs(shown.width() - printed.width()), 1);
        EXPECT_LE(std::abs(shown.height() - printed.height()), 1);
        EXPECT_LT(unmatchedInk(shown, printed), 0.01);
        EXPECT_LT(unmatchedInk(printed, shown), 0.01);
      }
    }
  }
}

TEST(PreviewPages, AWrongPageIsNoticed) {
  // The comparison above would catch a missing question: one page against
  // the same page without its texts.
  ensureWidgetApplication();
  const ComposedSheets job = runPreviewJob(jobSettings(0, Paper::A4, AnswerOption::None, false));
  ASSERT_TRUE(job.ok);
  Page bare;
  for (const DrawOp& op : job.documents[0].pages[0].ops)
    if (std::holds_alternative<LineOp>(op)) bare.ops.push_back(op);
  const auto grey = [](const Page& page) {
    return renderPageImage(page, Paper::A4, 150, true).convertToFormat(QImage::Format_Grayscale8);
  };
  EXPECT_GT(unmatchedInk(grey(job.documents[0].pages[0]), grey(bare)), 0.2);
}

// ---- The preview window of the main window ----

// Every file below a folder, with its bytes.
QMap<QString, QByteArray> folderContents(const QString& folder) {
  QMap<QString, QByteArray> contents;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    contents[path] = readAll(path);
  }
  return contents;
}

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.window->load());
    f.writeDataFile(QStringLiteral("grade3-kanji.dat"), sampleExerciseBytes());
    files()->refresh();
  }

  template <typename W = QWidget>
  W* control(QWidget* parent, const char* name) {
    W* widget = parent->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  FileList* files() { return control<FileList>(f.window.get(), "File1"); }
  void load(const QString& name) { ASSERT_TRUE(files()->selectFile(name)); }
  PreviewWindow* openPreview() {
    QAction* item = f.window->findChild<QAction*>(QStringLiteral("previewme"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    item->trigger();
    PreviewWindow* preview = f.window->previewWindow();
    EXPECT_NE(preview, nullptr);
    return preview;
  }
  // The preview follows a change once the events of the change are handled.
  void settle() { QCoreApplication::processEvents(); }
  int pageCount(PreviewWindow* preview) { return int(preview->pageView()->pages().size()); }
  int documentCount(PreviewWindow* preview) { return int(preview->pageView()->documents().size()); }

  WindowFixture f;
};

TEST_F(PreviewWindowTest, ShowsWhatThePrintButtonPrintsAndFollowsTheSettings) {
  load(QStringLiteral("grade3-kanji.dat"));
  PreviewWindow* preview = openPreview();
  ASSERT_TRUE(preview);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_FALSE(preview->isModal());
  // The sample's title says 三年生, and 咲 (咲く) is outside the grade table.
  const QString unlearned = QStringLiteral("\u3000未習の漢字 1 字");
  EXPECT_EQ(preview->statusText(), QStringLiteral("A4 縦・1 ページ") + unlearned);
  EXPECT_EQ(preview->pageText(), QStringLiteral("1 / 1 ページ"));
  EXPECT_EQ(f.printerDialog.shown, 0) << "no printer dialog for a preview";

  // Template 0 with answers: the answer copy is a second document.
  control<QRadioButton>(f.window.get(), "Option2")->setChecked(true);
  settle();
  EXPECT_EQ(documentCount(preview), 2);
  EXPECT_EQ(preview->statusText(), QStringLiteral("A4 縦・1 ページ＋解答 1 ページ") + unlearned);
  QTest::keyClick(preview->pageView(), Qt::Key_End);
  EXPECT_EQ(preview->pageText(), QStringLiteral("解答\u30001 / 1 ページ"));

  // Practice squares: one page more; another paper and template.
  control<QCheckBox>(f.window.get(), "Check1")->setChecked(true);
  control<QRadioButton>(f.window.get(), "Option7")->setChecked(true);
  control<QComboBox>(f.window.get(), "youshi")->setCurrentIndex(3);
  settle();
  EXPECT_EQ(documentCount(preview), 1);
  EXPECT_EQ(pageCount(preview), 3);  // sheet, practice squares, answer page
  EXPECT_EQ(preview->statusText(), QStringLiteral("B5 縦・3 ページ") + unlearned);

  // What is seen is what the print button prints, page for page.
  control<QAbstractButton>(f.window.get(), "insatsu1")->click();
  ASSERT_EQ(f.output.jobs, 1);
  EXPECT_EQ(describeDocuments(f.output.received), describeDocuments(preview->pageView()->documents()));
  // ...and so does the preview's own print button, printer dialog included.
  f.output.received.clear();
  control<QPushButton>(preview, "previewPrint")->click();
  EXPECT_EQ(f.printerDialog.shown, 2);
  EXPECT_EQ(describeDocuments(f.output.received), describeDocuments(preview->pageView()->documents()));

  // A shuffle changes the data: the preview shows the new order.
  const QString before = describeDocuments(preview->pageView()->documents());
  control<QAbstractButton>(f.window.get(), "Command2")->click();
  settle();
  EXPECT_NE(describeDocuments(preview->pageView()->documents()), before);
}

TEST_F(PreviewWindowTest, AFailedJobShowsItsMessageAndNoStalePages) {
  load(QStringLiteral("grade3-kanji.dat"));
  PreviewWindow* preview = openPreview();
  ASSERT_TRUE(preview);
  ASSERT_EQ(pageCount(preview), 1);

  // Another folder, with no data loaded in it: the set in hand still shows.
  const QString empty = f.dir.filePath(QStringLiteral("empty"));
  ASSERT_TRUE(QDir().mkdir(empty));
  ASSERT_TRUE(control<FolderTree>(f.window.get(), "Dir1")->setPath(empty));
  settle();
  EXPECT_FALSE(preview->pageView()->failed());
  EXPECT_EQ(pageCount(preview), 1);

  // A short set: the job runs out of lines and says which, in the set's terms.
  f.writeDataFile(QStringLiteral("empty/short.dat"), numberedLines(21));
  files()->refresh();
  load(QStringLiteral("short.dat"));
  control<QRadioButton>(f.window.get(), "Option2")->setChecked(true);
  settle();
  EXPECT_TRUE(preview->pageView()->failed());
  EXPECT_EQ(preview->pageView()->failureText(),
            QStringLiteral("「short.dat」は 21 行です。答え 9 と答え 10 の行がありません。"));
  EXPECT_EQ(pageCount(preview), 0);
  EXPECT_EQ(preview->statusText(), QString());
  EXPECT_FALSE(control<QPushButton>(preview, "previewPrint")->isEnabled());
  EXPECT_FALSE(control<QPushButton>(preview, "previewSavePdf")->isEnabled());
  EXPECT_TRUE(f.messages.shown.empty()) << "the preview shows the failure itself";

  // The print button says the same, before any printer dialog.
  control<QAbstractButton>(f.window.get(), "insatsu1")->click();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, preview->pageView()->failureText());
}

TEST_F(PreviewWindowTest, KeysZoomAndTwoPages) {
  load(QStringLiteral("grade3-kanji.dat"));
  control<QCheckBox>(f.window.get(), "Check1")->setChecked(true);
  control<QRadioButton>(f.window.get(), "Option3")->setChecked(true);  // reading test
  PreviewWindow* preview = openPreview();
  ASSERT_TRUE(preview);
  PageView* view = preview->pageView();
  view->setZoomPercent(100);
  ASSERT_EQ(pageCount(preview), 3);

  // Pages are turned: wider than high.
  const QRect first = view->pageRectInViewport(0);
  EXPECT_GT(first.width(), first.height());
  EXPECT_NEAR(first.width(), 297 * view->logicalDpiX() / 25.4, 1.0);

  QTest::keyClick(view, Qt::Key_PageDown);
  EXPECT_EQ(preview->pageText(), QStringLiteral("2 / 3 ページ"));
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(preview->pageText(), QStringLiteral("3 / 3 ページ"));
  QTest::keyClick(view, Qt::Key_PageUp);
  EXPECT_EQ(preview->pageText(), QStringLiteral("2 / 3 ページ"));
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(preview->pageText(), QStringLiteral("1 / 3 ページ"));

  QTest::keyClick(preview, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(view->effectivePercent(), 125);
  QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(view->effectivePercent(), 75);
  // Ctrl+wheel zooms too; the wheel alone scrolls.
  const auto wheel = [view](int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(20, 20);
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
  };
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(view->effectivePercent(), 100);
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(view->effectivePercent(), 100);
  for (int i = 0; i < 10; ++i) view->zoomOut();
  EXPECT_EQ(view->effectivePercent(), PageView::kMinZoomPercent);
  for (int i = 0; i < 10; ++i) view->zoomIn();
  EXPECT_EQ(view->effectivePercent(), PageView::kMaxZoomPercent);

  // Fit width: a page as wide as the view less the desk around it.
  view->setZoomMode(PageView::ZoomMode::FitWidth);
  EXPECT_NEAR(view->pageRectInViewport(0).width(), view->viewport()->width() - 48, 2);
  // Two pages side by side, the earlier on the right as the columns are read.
  control<QAbstractButton>(preview, "previewTwoUp")->click();
  view->setZoomMode(PageView::ZoomMode::FitPage);
  const QRect one = view->pageRectInViewport(0), two = view->pageRectInViewport(1);
  EXPECT_EQ(one.top(), two.top());
  EXPECT_GT(one.left(), two.right());

  // Esc closes it; the main window opens a new one next time.
  QTest::keyClick(preview, Qt::Key_Escape);
  EXPECT_FALSE(preview->isVisible());
}

TEST_F(PreviewWindowTest, TextsWithAFindingAreOutlinedOnScreenOnly) {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *cp932::encode(QString(200, QChar(u'漢'))) + "\r";
  f.writeDataFile(QStringLiteral("long.dat"), lines.join('\n'));
  files()->refresh();
  load(QStringLiteral("grade3-kanji.dat"));
  PreviewWindow* preview = openPreview();
  ASSERT_TRUE(preview);
  preview->resize(900, 700);
  EXPECT_FALSE(preview->statusText().contains(QStringLiteral("重なって")));

  load(QStringLiteral("long.dat"));
  settle();
  EXPECT_EQ(preview->statusText(), QStringLiteral("A4 縦・1 ページ\u3000タイトルが名前の欄に重なっています"));

  const auto hasRed = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return true;
      }
    return false;
  };
  PageView* view = preview->pageView();
  const QImage screen = view->viewport()->grab(view->pageRectInViewport(0)).toImage();
  EXPECT_TRUE(hasRed(screen)) << "the outline is on the screen";
  const Document& document = view->documents()[0];
  EXPECT_FALSE(hasRed(renderPageImage(document.pages[0], document.paper, 50, true))) << "and not on the page";
}

// ---- Save as PDF ----

TEST_F(PreviewWindowTest, SavesOnePdfWithBothDocuments) {
  ASSERT_TRUE(QDir().mkdir(f.dir.filePath(QStringLiteral("out"))));
  f.pdfPathToChoose = f.dir.filePath(QStringLiteral("out/sheet.pdf"));
  load(QStringLiteral("grade3-kanji.dat"));
  control<QRadioButton>(f.window.get(), "Option2")->setChecked(true);  // template 0: the answer copy

  f.window->findChild<QAction*>(QStringLiteral("pdfsaveme"))->trigger();
  EXPECT_EQ(f.pdfPathsOffered, QStringList{f.dir.filePath(QStringLiteral("grade3-kanji.pdf"))});
  ASSERT_TRUE(f.messages.shown.empty()) << f.messages.shown[0].detail.toStdString();
  EXPECT_EQ(QDir(f.dir.filePath(QStringLiteral("out"))).entryList(QDir::Files), QStringList{"sheet.pdf"});
  EXPECT_EQ(pdfPageCount(f.pdfPathToChoose), 2);
  EXPECT_EQ(f.printerDialog.shown, 0);
  EXPECT_EQ(f.output.jobs, 0) << "nothing went to the printer";

  // The preview's button saves the same.
  PreviewWindow* preview = openPreview();
  ASSERT_TRUE(preview);
  f.pdfPathToChoose = f.dir.filePath(QStringLiteral("out/again.pdf"));
  control<QPushButton>(preview, "previewSavePdf")->click();
  EXPECT_EQ(pdfPageCount(f.pdfPathToChoose), 2);

  // Cancelled: nothing written, nothing said.
  f.pdfPathToChoose.clear();
  f.window->savePdfCommand();
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(QDir(f.dir.filePath(QStringLiteral("out"))).entryList(QDir::Files).size(), 2);

}

TEST_F(PreviewWindowTest, SavesPngPagesTurnedAsReadWhenThePngNameIsChosen) {
  ASSERT_TRUE(QDir().mkdir(f.dir.filePath(QStringLiteral("out"))));
  f.pdfPathToChoose = f.dir.filePath(QStringLiteral("out/sheet.png"));
  load(QStringLiteral("grade3-kanji.dat"));
  control<QRadioButton>(f.window.get(), "Option2")->setChecked(true);  // template 0: the answer copy

  f.window->savePdfCommand();
  ASSERT_TRUE(f.messages.shown.empty()) << f.messages.shown[0].detail.toStdString();
  EXPECT_EQ(QDir(f.dir.filePath(QStringLiteral("out"))).entryList(QDir::Files),
            (QStringList{"sheet-p1.png", "sheet-p2.png"}));
  const QImage first(f.dir.filePath(QStringLiteral("out/sheet-p1.png")));
  const PixelSize turned = sheetPixelSize(Paper::A4, kDefaultPngDpi, true);
  EXPECT_EQ(first.size(), QSize(turned.width, turned.height));
}

TEST_F(PreviewWindowTest, NothingLoadedSaysSoBeforeAnyDialog) {
  f.pdfPathToChoose = f.dir.filePath(QStringLiteral("none.pdf"));
  writeAll(f.dir.filePath(QString::fromLatin1(kWorkingCopyName)), sampleExerciseBytes());  // another window's
  const QMap<QString, QByteArray> before = folderContents(f.folder());
  f.window->savePdfCommand();
  f.window->printCommand();
  ASSERT_EQ(f.messages.shown.size(), 2u);
  for (const auto& shown : f.messages.shown) EXPECT_TRUE(shown.text.contains(QStringLiteral("読み込まれていません")));
  EXPECT_TRUE(f.pdfPathsOffered.isEmpty()) << "no file dialog";
  EXPECT_EQ(f.printerDialog.shown, 0) << "no printer dialog";
  EXPECT_EQ(f.output.jobs, 0);
  EXPECT_EQ(folderContents(f.folder()), before) << "nothing written";
}

// Each item of the ｵﾌﾟｼｮﾝ menu changes what the open preview shows at once:
// template 2 with answers and practice squares shows what every one does.
TEST_F(PreviewWindowTest, FollowsTheOptionsMenuAtOnce) {
  load(QStringLiteral("grade3-kanji.dat"));
  control<QComboBox>(f.window.get(), "youshi")->setCurrentIndex(2);
  control<QRadioButton>(f.window.get(), "Option2")->setChecked(true);
  control<QCheckBox>(f.window.get(), "Check1")->setChecked(true);
  PreviewWindow* preview = openPreview();
  ASSERT_TRUE(preview);
  QString shown = describeDocuments(preview->pageView()->documents());
  for (const char* item : {"hojosenme", "otehonme", "kaitoume", "bangoume"}) {
    SCOPED_TRACE(item);
    QAction* option = f.window->findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(option, nullptr);
    option->trigger();
    settle();
    const QString now = describeDocuments(preview->pageView()->documents());
    EXPECT_NE(now, shown);
    shown = now;
  }
}

// A font chosen while the preview is open: the pages it shows are set in
// that font at once, as the print button would print them.
TEST_F(PreviewWindowTest, FollowsAFontChange) {
  load(QStringLiteral("grade3-kanji.dat"));
  PreviewWindow* preview = openPreview();
  ASSERT_TRUE(preview);
  const auto fontsShown = [&] {
    QStringList names;
    for (const Document& d : preview->pageView()->documents())
      for (const Page& page : d.pages)
        for (const TextOp& text : textsOf(page))
          if (!names.contains(text.font.name)) names << text.font.name;
    return names;
  };
  ASSERT_EQ(fontsShown(), QStringList{QStringLiteral("@ＭＳゴシック")});
  f.fontToChoose = QFont(QStringLiteral("IPAMincho"), 12);
  f.window->findChild<QAction*>(QStringLiteral("fontme"))->trigger();
  settle();
  EXPECT_EQ(f.fontDialogs, 1);
  EXPECT_EQ(fontsShown(), QStringList{QStringLiteral("@IPAMincho")});
  control<QAbstractButton>(f.window.get(), "insatsu1")->click();
  ASSERT_EQ(f.output.jobs, 1);
  EXPECT_EQ(describeDocuments(f.output.received), describeDocuments(preview->pageView()->documents()));
}

TEST_F(PreviewWindowTest, AFailedSaveKeepsTheExistingFile) {
  load(QStringLiteral("grade3-kanji.dat"));
  struct Case {
    const char* what;
    bool readOnly;
  };
  for (const Case c : {Case{"full disk", false}, Case{"read-only folder", true}}) {
    SCOPED_TRACE(c.what);
    SmallDisk disk(256);
    if (!disk.available()) GTEST_SKIP() << disk.skipReason().toStdString();
    f.pdfPathToChoose = disk.path() + QStringLiteral("/sheet.pdf");
    const QByteArray old("%PDF-1.4 the sheet of last week\n%%EOF\n");
    writeAll(f.pdfPathToChoose, old);
    if (c.readOnly)
      ASSERT_TRUE(disk.makeReadOnly());
    else
      disk.fill(1024);

    f.messages.shown.clear();
    f.window->savePdfCommand();
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text, QStringLiteral("PDF「sheet.pdf」を保存できませんでした。"));
    EXPECT_FALSE(f.messages.shown[0].detail.isEmpty());
    EXPECT_EQ(readAll(f.pdfPathToChoose), old);
    QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("padding"));
    EXPECT_EQ(left, QStringList{"sheet.pdf"}) << "no temporary file left";
  }
}

// Save as PDF never lands on a set, the data file loaded or a working copy:
// the message names the file and says why, and nothing changes.
TEST_F(PreviewWindowTest, SaveAsPdfRefusesSetsAndWorkingCopies) {
  load(QStringLiteral("grade3-kanji.dat"));
  f.writeDataFile(QStringLiteral("other.dat"), sampleExerciseBytes());
  QDir(f.folder()).mkdir(QStringLiteral("sub"));
  struct Case {
    const char* what;
    QString chosen;
    QString says;
  };
  const Case cases[] = {
      {"the working copy", f.dir.filePath(QStringLiteral("quil.da1")),
       QStringLiteral("/quil.da1」はウィンドウの作業用ファイル")},
      {"a working copy not there yet", f.dir.filePath(QStringLiteral("sub/quil.da1")),
       QStringLiteral("作業用ファイル（quil.da1）の名前です")},
      {"the data file loaded", f.dir.filePath(QStringLiteral("grade3-kanji.dat")),
       QStringLiteral("/grade3-kanji.dat」は PDF ではないファイルです")},
      {"another set", f.dir.filePath(QStringLiteral("other.dat")),
       QStringLiteral("/other.dat」は PDF ではないファイルです")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = folderListing(f.folder());
    f.pdfPathToChoose = c.chosen;
    f.messages.shown.clear();
    f.window->savePdfCommand();
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text,
              QStringLiteral("PDF「%1」を保存できませんでした。").arg(QFileInfo(c.chosen).fileName()));
    EXPECT_TRUE(f.messages.shown[0].detail.contains(c.says)) << f.messages.shown[0].detail.toStdString();
    EXPECT_EQ(folderListing(f.folder()), before);
  }
}

// ---- The data editor's preview ----

TEST_F(PreviewWindowTest, TheEditorPreviewsItsUnsavedTextWithoutWritingAFile) {
  load(QStringLiteral("grade3-kanji.dat"));
  control<QRadioButton>(f.window.get(), "Option3")->setChecked(true);  // reading test: two pages
  EditorWindow editor(f.messages, f.window.get());
  QObject::connect(&editor, &EditorWindow::previewRequested, f.window.get(),
                   [&](const QString& text, const QString& path) { f.window->previewEditorText(&editor, text, path); });
  QStringList lines = cp932::decode(sampleExerciseBytes()).split(QStringLiteral("\r\n"));
  lines[0] = QStringLiteral("まだ保存していない題");
  editor.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->setPlainText(lines.join(QLatin1Char('\n')));
  const QMap<QString, QByteArray> before = folderContents(f.folder());

  QAction* preview = editor.findChild<QAction*>(QStringLiteral("previewme"));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->text(), QStringLiteral("プレビュー"));
  EXPECT_EQ(preview->shortcut(), QKeySequence(Qt::Key_F5));
  // The text box's menu keeps its own items and offers the preview below them.
  QPlainTextEdit* box = editor.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
  Q_EMIT box->customContextMenuRequested(QPoint(10, 10));
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->actions().contains(preview));
  EXPECT_GT(menu->actions().size(), 3);
  menu->close();
  preview->trigger();

  PreviewWindow* shown = f.window->editorPreviewWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parentWidget(), &editor);
  ASSERT_EQ(shown->pageView()->pages().size(), 2u);
  const Page& sheet = shown->pageView()->documents()[0].pages[0];
  bool titleShown = false;
  for (const DrawOp& op : sheet.ops)
    if (const auto* text = std::get_if<TextOp>(&op)) titleShown |= text->text == lines[0];
  EXPECT_TRUE(titleShown);
  EXPECT_EQ(folderContents(f.folder()), before) << "no file written, changed or removed";

  // A text too short to print shows the job's failure, again writing nothing.
  editor.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->setPlainText(QStringLiteral("一行だけ"));
  preview->trigger();
  EXPECT_EQ(f.window->editorPreviewWindow(), shown);
  EXPECT_TRUE(shown->pageView()->failed());
  EXPECT_EQ(folderContents(f.folder()), before);
}

// With no Japanese font installed, the preview, Print and Save as PDF each
// say which Debian packages to install, and nothing is printed or written.
// The fonts are looked up once in a process, so the window runs in a fresh
// one (a death test's child, started anew) whose fontconfig has no fonts.
void runFontlessWindowAndExit() {
  QTemporaryDir fonts;
  const QString config = fonts.filePath(QStringLiteral("fonts.conf"));
  QDir(fonts.path()).mkdir(QStringLiteral("none"));
  writeAll(config, QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                       .arg(fonts.filePath(QStringLiteral("none")), fonts.filePath(QStringLiteral("cache")))
                       .toUtf8());
  qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
  QStringList faults;
  {
    WindowFixture f;
    if (!f.window->load()) faults << QStringLiteral("the window did not load");
    f.writeDataFile(QStringLiteral("k.dat"), sampleExerciseBytes());
    auto* files = f.window->findChild<FileList*>(QStringLiteral("File1"));
    files->refresh();
    if (!files->selectFile(QStringLiteral("k.dat"))) faults << QStringLiteral("k.dat was not loaded");
    const QMap<QString, QByteArray> before = folderContents(f.folder());
    f.pdfPathToChoose = f.dir.filePath(QStringLiteral("k.pdf"));
    f.window->findChild<QAction*>(QStringLiteral("previewme"))->trigger();
    PreviewWindow* preview = f.window->previewWindow();
    const QString says = noJapaneseFontMessage();
    if (!preview || !preview->pageView()->failed() || preview->pageView()->failureText() != says)
      faults << QStringLiteral("the preview shows: ") + (preview ? preview->pageView()->failureText() : QString());
    f.window->printCommand();
    f.window->savePdfCommand();
    if (f.messages.shown.size() != 2) faults << QStringLiteral("%1 messages shown").arg(f.messages.shown.size());
    for (const auto& shown : f.messages.shown)
      if (!(shown.text + shown.detail).contains(QStringLiteral("fonts-ipafont-gothic")))
        faults << QStringLiteral("a message without the package: ") + shown.text + u' ' + shown.detail;
    if (f.output.jobs != 0) faults << QStringLiteral("a job went to the printer");
    if (folderContents(f.folder()) != before) faults << QStringLiteral("a file was written");
  }
  for (const QString& fault : faults) std::fprintf(stderr, "%s\n", fault.toUtf8().constData());
  std::fflush(stderr);
  fonts.remove();
  std::_Exit(faults.isEmpty() ? 0 : 1);
}

TEST(PreviewWithoutJapaneseFonts, PreviewPrintAndSaveSayWhatToInstall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runFontlessWindowAndExit(), testing::ExitedWithCode(0), "");
}

}  // namespace
