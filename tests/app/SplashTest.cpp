// The start and wait splashes: their look, and the order in which they hand
// over to the main window.

#include "MainWindowTestSupport.h"
#include "support/TestSupport.h"

#include "app/splash/OpeningSplash.h"
#include "app/splash/ProgramPicture.h"
#include "app/splash/SplashFlow.h"
#include "app/splash/WaitSplash.h"
#include "app/ui/WindowLook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillet;

namespace {

QStringList visibleWindows() {
  QStringList names;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) names << w->objectName();
  return names;
}

struct LabelLook {
  const char* name;
  const char16_t* text;
  QRect place;  // width 0: sized to the text
  QColor colour;
  qreal pointSize;
  bool bold, italic;
  const char* family;  // the installed substitute
};

void expectLabel(QWidget& parent, const LabelLook& look) {
  auto* label = parent.findChild<QLabel*>(QString::fromLatin1(look.name));
  ASSERT_TRUE(label) << look.name;
  EXPECT_EQ(label->text(), QString::fromUtf16(look.text)) << look.name;
  EXPECT_EQ(label->pos(), look.place.topLeft()) << look.name;
  if (look.place.width() > 0) EXPECT_EQ(label->width(), look.place.width()) << look.name;
  else EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << look.name;
  EXPECT_EQ(label->palette().color(QPalette::WindowText), look.colour) << look.name;
  EXPECT_DOUBLE_EQ(label->font().pointSizeF(), look.pointSize) << look.name;
  EXPECT_EQ(label->font().bold(), look.bold) << look.name;
  EXPECT_EQ(label->font().italic(), look.italic) << look.name;
  EXPECT_TRUE(QFontInfo(label->font()).family().startsWith(QString::fromLatin1(look.family)))
      << look.name << ": " << QFontInfo(label->font()).family().toStdString();
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override { quillet::test::ensureWidgetApplication(); }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

}  // namespace

TEST_F(SplashTest, StartSplashHasItsSizeEdgeAndTexts) {
  OpeningSplash splash;
  EXPECT_EQ(splash.objectName(), QStringLiteral("opening"));
  EXPECT_EQ(splash.size(), QSize(369, 209));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);  // kept off the task bar
  EXPECT_EQ(splash.interval(), 500);
  QWidget* frame = splash.findChild<QWidget*>(QStringLiteral("Frame1"));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->geometry(), QRect(8, 0, 353, 201));
  const LabelLook looks[] = {
      {"Label1", u"クイレット", QRect(12, 40, 329, 0), QColor(0, 128, 0), 16.5, true, false, "IPAPMincho"},
      {"Label2", u"Quillet", QRect(144, 104, 0, 0), QColor(0, 0, 255), 24, false, true, "Nimbus Roman"},
      {"Label3", u"Ver.2.20", QRect(96, 152, 233, 0), Qt::black, 13.5, false, false, "Nimbus Roman"},
  };
  for (const LabelLook& look : looks) expectLabel(*frame, look);
  auto* picture = frame->findChild<ProgramPicture*>(QStringLiteral("Image1"));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->isValid());
  EXPECT_EQ(picture->geometry(), QRect(16, 104, 57, 57));

  // The raised edge: white at the top and left, dark grey at the right and bottom.
  const QImage image = splash.grab().toImage();
  EXPECT_EQ(QColor(image.pixel(100, 0)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(0, 100)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(368, 100)), QColor(64, 64, 64));
  EXPECT_EQ(QColor(image.pixel(100, 208)), QColor(64, 64, 64));
  // The teal rule beside the name, 5 pixels thick.
  const QPoint rule = frame->mapTo(&splash, QPoint(110, 128));
  for (int dy = -2; dy <= 2; ++dy) EXPECT_EQ(QColor(image.pixel(rule + QPoint(0, dy))), QColor(0, 192, 192));
  EXPECT_NE(QColor(image.pixel(rule + QPoint(0, 3))), QColor(0, 192, 192));
}

TEST_F(SplashTest, WaitSplashHasItsSizeOutlineAndText) {
  WaitSplash splash;
  EXPECT_EQ(splash.objectName(), QStringLiteral("matsu"));
  EXPECT_EQ(splash.size(), QSize(177, 41));
  EXPECT_EQ(splash.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
  EXPECT_EQ(splash.interval(), 700);
  auto* label = splash.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), QStringLiteral("しばらくお待ち下さい..."));
  EXPECT_EQ(label->y(), 16);
  EXPECT_LE(std::abs(2 * label->x() + label->width() - splash.width()), 1);  // centred
  const QImage image = splash.grab().toImage();
  EXPECT_EQ(QColor(image.pixel(50, 0)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(50, 1)), QColor(128, 128, 128));
  EXPECT_EQ(QColor(image.pixel(0, 20)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(176, 20)), QColor(128, 128, 128));
  EXPECT_EQ(QColor(image.pixel(50, 40)), QColor(128, 128, 128));
}

TEST_F(SplashTest, MainWindowOpensOnlyAfterTheStartSplashHasClosed) {
  QElapsedTimer clock;
  QStringList windowsWhenOpening;
  qint64 openedAfterMs = -1;
  int opened = 0;
  QWidget mainWindow;
  mainWindow.setObjectName(QStringLiteral("quilmain"));
  clock.start();
  QPointer<OpeningSplash> splash = showStartSplash([&] {
    ++opened;
    openedAfterMs = clock.elapsed();
    windowsWhenOpening = visibleWindows();
    mainWindow.show();
  });
  EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("opening")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened > 0; }, test::kHangGuardMs));
  EXPECT_GE(openedAfterMs, 500);
  EXPECT_TRUE(windowsWhenOpening.isEmpty()) << windowsWhenOpening.join(u',').toStdString();
  // The tick closed the splash for good: it is gone, so it never ticks again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, test::kHangGuardMs));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("quilmain")});
}

TEST_F(SplashTest, StartSplashClosedByTheMainWindowOpensNothing) {
  int opened = 0;
  QPointer<OpeningSplash> splash = showStartSplash([&] { ++opened; });
  EXPECT_TRUE(closeOpeningSplash());
  EXPECT_FALSE(closeOpeningSplash());  // nothing left to close
  // Gone before its tick, and with it what it would have opened.
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, test::kHangGuardMs));
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(visibleWindows().isEmpty());
}

TEST_F(SplashTest, WaitSplashIsTheOnlyWindowForItsWholeInterval) {
  QElapsedTimer clock;
  QWidget mainWindow;
  mainWindow.setObjectName(QStringLiteral("quilmain"));
  int opened = 0;
  qint64 openedAfterMs = -1;
  clock.start();
  showWaitSplash([&] {
    ++opened;
    openedAfterMs = clock.elapsed();
    EXPECT_TRUE(visibleWindows().isEmpty());
    mainWindow.show();
  });
  QStringList seen;
  while (opened == 0 && clock.elapsed() < test::kHangGuardMs) {
    const QStringList now = visibleWindows();
    if (opened == 0 && now != QStringList{QStringLiteral("matsu")}) seen << now.join(u',');
    QTest::qWait(20);
  }
  EXPECT_TRUE(seen.isEmpty()) << seen.join(u'|').toStdString();
  EXPECT_EQ(opened, 1);
  EXPECT_GE(openedAfterMs, 700);
  EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("quilmain")});
}

TEST_F(SplashTest, ProgramKeepsRunningThroughEitherSplash) {
  // Closing the last other window ends a running program unless the splash
  // counts as a window; run the real event loop to see it.
  QWidget mainWindow;
  mainWindow.setObjectName(QStringLiteral("quilmain"));
  QStringList shownAtEnd;
  QTimer::singleShot(0, [&] {
    showStartSplash([&] {
      mainWindow.show();
      // The editor's return: the wait splash, then the main window closes.
      showWaitSplash([&] {
        mainWindow.show();
        // The chain is through, the program still running: end it here.
        QTimer::singleShot(0, [&] {
          shownAtEnd = visibleWindows();
          QCoreApplication::exit(42);
        });
      });
      mainWindow.close();
    });
  });
  // Only against a hang: a chain that never ends.
  QTimer::singleShot(test::kHangGuardMs, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 42);
  EXPECT_EQ(shownAtEnd, QStringList{QStringLiteral("quilmain")});
}
