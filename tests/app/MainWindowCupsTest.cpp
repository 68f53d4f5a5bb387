// The main window against a real print system: a private CUPS scheduler
// whose one queue is the default printer.

#include "support/CupsFixture.h"
#include "MainWindowTestSupport.h"
#include "app/printing/DefaultPrinter.h"
#include "app/ui/PanelStatusBar.h"

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

TEST(MainWindowCups, StatusBarNamesTheSystemsDefaultPrinter) {
  if (const QString missing = CupsFixture::missingPrerequisite(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString();
  CupsFixture cups;
  QString error;
  ASSERT_TRUE(cups.start(&error)) << error.toStdString();
  ensureWidgetApplication();
  RecordingMessages messages;
  MainWindowServices services;
  services.messages = &messages;
  services.defaultPrinterName = [] { return defaultPrinterName(); };
  MainWindow window(services);
  ASSERT_TRUE(window.load());
  EXPECT_EQ(window.findChild<PanelStatusBar*>(QStringLiteral("StatusBar1"))->panelText(2),
            QStringLiteral("通常使うプリンタ ： ") + QString::fromLatin1(CupsFixture::kQueue));
}
