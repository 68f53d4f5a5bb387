// The printer dialog over Qt's print dialog, and the help command's stand-in
// viewer, each shown for real and answered by a timer.

#include "MainWindowTestSupport.h"

#include "app/printing/QtPrinterDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Answers the print dialog once it is up: the options it was shown with,
// then accept or reject.
struct DialogAnswer {
  bool accept = true;
  bool seen = false;
  QAbstractPrintDialog::PrintDialogOptions options;

  void arm() {
    QTimer::singleShot(0, [this] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return arm();  // not up yet
      seen = true;
      options = dialog->options();
      accept ? dialog->accept() : dialog->reject();
    });
  }
};

TEST(QtPrinterDialogTest, ConfirmGivesCopiesAndOrientationWithoutSelectionPrinting) {
  ensureWidgetApplication();
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("quillet-dialog-test.pdf")));
  printer.setCopyCount(3);
  printer.setPageOrientation(QPageLayout::Landscape);
  QtPrinterDialog dialog(printer);

  DialogAnswer answer;
  answer.arm();
  int copies = 0, orientation = 0;
  ASSERT_TRUE(dialog.exec(&copies, &orientation));
  EXPECT_TRUE(answer.seen);
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(orientation, 2);
  EXPECT_FALSE(answer.options.testFlag(QAbstractPrintDialog::PrintSelection));
  EXPECT_TRUE(answer.options.testFlag(QAbstractPrintDialog::PrintToFile));

  printer.setPageOrientation(QPageLayout::Portrait);
  answer.accept = false;
  answer.arm();
  EXPECT_FALSE(dialog.exec(&copies, &orientation));
}

TEST(MainWindowHelpTest, MissingHelpFileIsSaidPlainly) {
  WindowFixture f;  // a fresh current folder without "quillet.chm"
  MainWindowServices services;
  services.messages = &f.messages;
  services.defaultPrinterName = [] { return QString(); };
  MainWindow window(services);
  ASSERT_TRUE(window.load());
  window.findChild<QAction*>(QStringLiteral("docme"))->trigger();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("quillet.chm")));
  EXPECT_FALSE(f.messages.shown[0].question);
}

}  // namespace
