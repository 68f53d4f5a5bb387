// The about box: its look and the three ways to close it.

#include "MainWindowTestSupport.h"
#include "support/TestSupport.h"

#include "app/splash/AboutBox.h"
#include "app/splash/ProgramPicture.h"
#include "app/ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Opens the about box modal and, once it shows, runs act on it. Returns
// whether the box closed (the guard only ends a box that never closes).
bool closesWith(const std::function<void(AboutBox&)>& act) {
  bool acted = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
    if (!box) return;
    acted = true;
    act(*box);
  });
  // If act fails to close the box, end the test's wait instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->hide();
  });
  guard.start(quillet::test::kHangGuardMs);
  QWidget owner;
  owner.show();
  showAboutBox(&owner);
  return acted && guard.isActive();
}

}  // namespace

TEST(AboutBox, HasItsCaptionSizeAndTexts) {
  quillet::test::ensureWidgetApplication();
  AboutBox box;
  EXPECT_EQ(box.objectName(), QStringLiteral("copy"));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(box.size(), QSize(358, 210));
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(box.isModal());
  struct Look {
    const char* name;
    const char16_t* text;
    QRect place;
    QColor colour;
    qreal size;
    bool italic;
    const char* family;
  };
  const Look looks[] = {
      {"Label1", u"クイレット", QRect(16, 16, 324, 0), QColor(0, 128, 0), 18, false, "IPAPGothic"},
      {"Label2", u"Quillet", QRect(104, 64, 233, 0), QColor(0, 0, 255), 20.25, true, "Nimbus Roman"},
      {"Label3", u"Ver.2.20", QRect(104, 96, 233, 0), Qt::black, 13.5, false, "Nimbus Roman"},
  };
  for (const Look& look : looks) {
    auto* label = box.findChild<QLabel*>(QString::fromLatin1(look.name));
    ASSERT_TRUE(label) << look.name;
    EXPECT_EQ(label->text(), QString::fromUtf16(look.text));
    EXPECT_EQ(label->pos(), look.place.topLeft()) << look.name;
    EXPECT_EQ(label->width(), look.place.width()) << look.name;
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << look.name;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), look.colour) << look.name;
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), look.size) << look.name;
    EXPECT_EQ(label->font().italic(), look.italic) << look.name;
    EXPECT_TRUE(QFontInfo(label->font()).family().startsWith(QString::fromLatin1(look.family))) << look.name;
  }
  auto* picture = box.findChild<ProgramPicture*>(QStringLiteral("Image1"));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->isValid());
  EXPECT_EQ(picture->geometry(), QRect(16, 72, 57, 55));
  QPushButton* ok = box.findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_EQ(ok, box.okButton());
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok->geometry(), QRect(136, 176, 81, 25));
  EXPECT_DOUBLE_EQ(ok->font().pointSizeF(), 9);
}

TEST(AboutBox, ClosesWithOkEscAndTheCloseBox) {
  quillet::test::ensureWidgetApplication();
  const std::pair<const char*, std::function<void(AboutBox&)>> ways[] = {
      {"OK", [](AboutBox& box) { box.okButton()->click(); }},
      {"Esc",
       [](AboutBox& box) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(&box, &esc);
       }},
      {"close box", [](AboutBox& box) { box.close(); }},
  };
  for (const auto& [what, act] : ways) EXPECT_TRUE(closesWith(act)) << what;
}

TEST(AboutBox, OpensCentredOnItsOwner) {
  quillet::test::ensureWidgetApplication();
  QWidget owner;
  owner.setGeometry(100, 80, 748, 500);
  owner.show();
  QPoint centre;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    centre = box->geometry().center();
    box->close();
  });
  showAboutBox(&owner);
  EXPECT_LE((centre - owner.geometry().center()).manhattanLength(), 2);
}

TEST(AboutBox, ItsFrameIsCentredOnTheOwnersFrameWithOrWithoutDecorations) {
  // A plain X server draws no frames; a window manager adds a title bar and
  // borders, the same for the box as for its owner.
  const struct {
    const char* what;
    QRect ownerFrame, ownerGeometry;
    QPoint expected;
  } cases[] = {
      {"no window manager", {100, 80, 748, 542}, {100, 80, 748, 542}, {295, 246}},
      {"title bar and borders", {200, 50, 752, 570}, {202, 76, 748, 542}, {395, 216}},
  };
  for (const auto& c : cases) {
    const QPoint at = centredPosition(c.ownerFrame, c.ownerGeometry, QSize(358, 210));
    EXPECT_EQ(at, c.expected) << c.what;
    const QSize decorations = c.ownerFrame.size() - c.ownerGeometry.size();
    const QRect boxFrame(at, QSize(358, 210) + decorations);
    EXPECT_LE((boxFrame.center() - c.ownerFrame.center()).manhattanLength(), 1) << c.what;
  }
}

TEST(AboutBox, OpensFromTheHelpMenuAndTheQuestionLabelNotTheHeaderLabel) {
  quillet::test::WindowFixture f;
  ASSERT_TRUE(f.window->load());
  f.window->show();
  // As the program connects it.
  QObject::connect(f.window.get(), &MainWindow::aboutRequested, f.window.get(),
                   [&f] { showAboutBox(f.window.get()); });
  int boxes = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&boxes] {
    if (auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget())) {
      ++boxes;
      box->okButton()->click();
    }
  });
  closer.start(10);
  const auto click = [](QWidget* label) {
    const QPointF at(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    QCoreApplication::sendEvent(label, &release);
  };
  f.window->findChild<QAction*>(QStringLiteral("verme"))->trigger();
  EXPECT_EQ(boxes, 1);
  click(f.window->findChild<QWidget*>(QStringLiteral("Label8")));
  EXPECT_EQ(boxes, 2);
  click(f.window->findChild<QWidget*>(QStringLiteral("Label7")));
  EXPECT_EQ(boxes, 2);
  f.window->hide();
}
