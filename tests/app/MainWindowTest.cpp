// The main window's controls: names, captions, tooltips, places, menus,
// toolbar and status bar, and what the window load sets.

#include "MainWindowTestSupport.h"
#include "support/TestSupport.h"

#include "app/browsing/DriveList.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/ui/PanelStatusBar.h"
#include "job/TemplateCatalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QTime>
#include <QDir>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

template <typename W = QWidget>
W* control(MainWindow& window, const char* name) {
  return window.findChild<W*>(QString::fromLatin1(name));
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(f.window->load()); }
  MainWindow& window() { return *f.window; }
  WindowFixture f;
};

TEST_F(MainWindowTest, WindowHasItsCaptionAndFixedSize) {
  EXPECT_EQ(window().objectName(), QStringLiteral("quilmain"));
  EXPECT_EQ(window().windowTitle(), QStringLiteral("クイレット\u3000Quillet"));
  EXPECT_FALSE(window().windowIcon().isNull());
  EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window().windowFlags() & Qt::WindowMinimizeButtonHint);
  // 748 x 500 below the menu bar, the toolbar and the status bar included.
  window().show();
  QWidget* area = window().centralWidget();
  EXPECT_EQ(area->size(), QSize(748, 500));
  EXPECT_EQ(window().minimumSize(), window().maximumSize());
  window().hide();
}

TEST_F(MainWindowTest, ButtonsCarryTheirCaptionsTooltipsAndPlaces) {
  struct Expected {
    const char* name;
    const char16_t* caption;
    const char16_t* tooltip;
    QRect place;  // within the frame that holds the control
  };
  const Expected buttons[] = {
      {"Command2", u"並べ替え(&K)", u"漢字データをランダムに並べ替えます。", {120, 352, 105, 65}},
      {"Command4", u"ﾌｫﾝﾄ(&F)", u"フォントを変更します。＠のついたフォント（縦書き用）を選択して下さい。",
       {288, 400, 105, 65}},
      {"insatsu1", u"印刷(&P)", u"用紙に印刷します。", {424, 400, 105, 65}},
      {"Command3", u"ﾃﾞｰﾀ編集(&E)", u"漢字データを編集します。", {608, 400, 105, 65}},
      {"Check1", u"練習マスも印刷する(&M)", u"「練習用マス」も印刷するときにチェックして下さい。",
       {16, 56, 161, 17}},
      {"Option1", u"印刷しない(&N)", u"答えを印刷しないときにチェックして下さい。", {16, 24, 0, 17}},
      {"Option2", u"印刷する(&Y)", u"答えを印刷するときにチェックして下さい。", {16, 56, 0, 17}},
      {"Option3", u"「漢字の読みテスト」として印刷(&R)",
       u"「読みテスト」を印刷するときにチェックして下さい。", {16, 80, 0, 17}},
      {"Option4", u"「読み書き練習用紙」として印刷(&W)",
       u"「読み書き練習用紙」を印刷するときにチェックして下さい。", {16, 104, 0, 17}},
      {"Option5", u"A4(&4)", u"", {16, 16, 49, 25}},
      {"Option6", u"A5(&5)", u"", {72, 16, 49, 25}},
      {"Option7", u"B5(&6)", u"", {128, 16, 49, 25}},
      {"Option8", u"B6(&7)", u"", {184, 16, 49, 25}},
  };
  for (const Expected& e : buttons) {
    SCOPED_TRACE(e.name);
    auto* button = control<QAbstractButton>(window(), e.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf16(e.caption));
    EXPECT_EQ(button->toolTip(), QString::fromUtf16(e.tooltip));
    EXPECT_EQ(button->pos(), e.place.topLeft());
    EXPECT_EQ(button->height(), e.place.height());
    // Paper buttons may take the gap to their neighbour (up to 55) rather
    // than clip their caption; the rest keep their width.
    if (e.place.width() > 0 && QByteArray(e.name).startsWith("Option")) {
      EXPECT_TRUE(button->width() >= 49 && button->width() <= 55) << button->width();
    } else if (e.place.width() > 0) {
      EXPECT_EQ(button->width(), e.place.width());
    }
  }
}

TEST_F(MainWindowTest, FramesListsAndBoxesSitAtTheirPlaces) {
  struct Expected {
    const char* name;
    const char* parent;
    QRect place;
    const char16_t* tooltip;
  };
  const Expected places[] = {
      {"Frame6", "clientArea", {8, 32, 249, 433}, nullptr},
      {"Text2", "Frame6", {28, 24, 201, 313}, u"印刷される漢字データです。"},
      {"Text1", "Frame6", {24, 360, 81, 19}, u"印刷される漢字データファイル名です。"},
      {"headerBand", "Frame6", {16, 24, 221, 41}, nullptr},
      {"questionBand", "Frame6", {16, 64, 221, 121}, nullptr},
      {"answerBand", "Frame6", {16, 184, 221, 121}, nullptr},
      {"Frame1", "clientArea", {264, 32, 473, 209}, nullptr},
      {"Drive1", "Frame1", {16, 24, 113, 20}, u"漢字データのあるドライブを選択して下さい。"},
      {"Dir1", "Frame1", {136, 24, 153, 174}, u"漢字データのあるフォルダを選択して下さい。"},
      {"File1", "Frame1", {296, 24, 161, 174}, u"漢字データを選択して下さい。"},
      {"Frame5", "clientArea", {264, 248, 241, 81}, nullptr},
      {"youshi", "Frame5", {16, 24, 217, 20}, u"テンプレート（用紙枠）を選択して下さい。"},
      {"Frame3", "clientArea", {264, 336, 241, 49}, nullptr},
      {"Frame2", "clientArea", {512, 248, 225, 137}, nullptr},
      {"answerSeparator", "Frame2", {32, 48, 161, 1}, nullptr},
      {"buttonSeparator", "clientArea", {568, 400, 1, 65}, nullptr},
      {"StatusBar1", "clientArea", {0, 475, 748, 25}, nullptr},
  };
  for (const Expected& e : places) {
    SCOPED_TRACE(e.name);
    QWidget* widget = control(window(), e.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(e.parent));
    EXPECT_EQ(widget->geometry(), e.place);
    if (e.tooltip) {
      EXPECT_EQ(widget->toolTip(), QString::fromUtf16(e.tooltip));
    }
  }
  EXPECT_EQ(control<QGroupBox>(window(), "Frame6")->title(), QStringLiteral("印刷されるデータ"));
  EXPECT_EQ(control<QGroupBox>(window(), "Frame1")->title(), QStringLiteral("データの読込"));
  EXPECT_EQ(control<QGroupBox>(window(), "Frame5")->title(), QStringLiteral("用紙の種類"));
  EXPECT_EQ(control<QGroupBox>(window(), "Frame3")->title(), QStringLiteral("用紙のサイズ"));
  EXPECT_EQ(control<QGroupBox>(window(), "Frame2")->title(), QStringLiteral("解答の印刷"));
  EXPECT_EQ(control<QComboBox>(window(), "youshi")->isEditable(), false);
  EXPECT_TRUE(control<QPlainTextEdit>(window(), "Text2")->isReadOnly());
  EXPECT_EQ(control<QPlainTextEdit>(window(), "Text2")->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(control<QLineEdit>(window(), "Text1")->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
}

TEST_F(MainWindowTest, BandLabelsHaveTheirTextsColoursAndPlaces) {
  struct Expected {
    const char* name;
    const char16_t* text;
    QPoint place;
    QColor colour;
  };
  const Expected labels[] = {
      {"Label6", u"設", {16, 32}, QColor(255, 192, 128)}, {"Label7", u"問", {16, 48}, QColor(255, 192, 128)},
      {"Label8", u"問", {16, 80}, QColor(0, 192, 0)},     {"Label9", u"題", {16, 152}, QColor(0, 192, 0)},
      {"Label10", u"解", {16, 200}, QColor(255, 128, 255)}, {"Label11", u"答", {16, 272}, QColor(255, 128, 255)},
  };
  for (const Expected& e : labels) {
    SCOPED_TRACE(e.name);
    auto* label = control<QLabel>(window(), e.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf16(e.text));
    EXPECT_EQ(label->pos(), e.place);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), e.colour);
  }
  EXPECT_EQ(control(window(), "headerBand")->palette().color(QPalette::Window), QColor(255, 255, 192));
  EXPECT_EQ(control(window(), "questionBand")->palette().color(QPalette::Window), QColor(192, 255, 192));
  EXPECT_EQ(control(window(), "answerBand")->palette().color(QPalette::Window), QColor(255, 192, 255));
  // The bands lie behind the text box: it is stacked above them.
  QWidget* frame6 = control(window(), "Frame6");
  const QObjectList order = frame6->children();
  EXPECT_LT(order.indexOf(control(window(), "answerBand")), order.indexOf(control(window(), "Text2")));
  // Line pitch 12: three header lines beside the 41-pixel yellow band.
  EXPECT_EQ(QFontMetrics(control(window(), "Text2")->font()).lineSpacing(), 12);
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder) {
  QMenuBar* bar = window().menuBar();
  const QList<QAction*> menus = bar->actions();
  ASSERT_EQ(menus.size(), 4);
  struct Item {
    const char* name;
    const char16_t* caption;  // nullptr: a separator
  };
  struct Menu {
    const char* name;
    const char16_t* caption;
    std::vector<Item> items;
  };
  const Menu expected[] = {
      {"fairume", u"ﾌｧｲﾙ(&F)",
       {{"narabeme", u"並べ替え(&K)"},
        {"fontme", u"ﾌｫﾝﾄ(&F)"},
        {"previewme", u"印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
        {"pdfsaveme", u"PDFに保存(&S)…"},
        {"shinkime", u"新しい漢字データ(&N)…"},
        {"saitesutome", u"再テストを作る(&R)…"},
        {"matometesutome", u"まとめテストを作る(&T)…"},
        {"shikiri3", nullptr},
        {"endme", u"終了(&X)"}}},
      {"henme", u"編集(&E)", {{"hensyuume", u"ﾃﾞｰﾀ編集(&E)"}}},
      {"optionme", u"ｵﾌﾟｼｮﾝ(&O)",
       {{"hojosenme", u"練習マスに補助線(&G)"},
        {"otehonme", u"練習マスにお手本(&T)"},
        {"shikiri4", nullptr},
        {"kaitoume", u"解答を問題用紙に書き込む(&A)"},
        {"bangoume", u"解答欄に番号(&N)"},
        {"", u"学年(&Y)"},
        {"", u"大きい用紙(&L)"}}},
      {"QUILme", u"ﾍﾙﾌﾟ(&H)",
       {{"docme", u"ﾍﾙﾌﾟ(&H)"}, {"shikiri2", nullptr}, {"verme", u"ﾊﾞｰｼﾞｮﾝ情報(&A)"}}},
  };
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(expected[m].name);
    QMenu* menu = menus[m]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString::fromLatin1(expected[m].name));
    EXPECT_EQ(menu->title(), QString::fromUtf16(expected[m].caption));
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), qsizetype(expected[m].items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
      const Item& item = expected[m].items[size_t(i)];
      EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(item.name));
      EXPECT_EQ(items[i]->isSeparator(), item.caption == nullptr);
      if (item.caption) {
        EXPECT_EQ(items[i]->text(), QString::fromUtf16(item.caption));
      }
    }
  }
}

TEST_F(MainWindowTest, ToolbarHasEightButtonsWithTheirTooltips) {
  auto* toolbar = control<QToolBar>(window(), "Toolbar1");
  ASSERT_NE(toolbar, nullptr);
  const QList<QAction*> buttons = toolbar->actions();
  ASSERT_EQ(buttons.size(), 8);
  const char16_t* tooltips[] = {u"[ﾌｧｲﾙ]-[並べ替え]", u"[ﾌｧｲﾙ]-[ﾌｫﾝﾄ]", u"[ﾌｧｲﾙ]-[印刷]",
                                u"[編集]-[ﾃﾞｰﾀ編集]", nullptr,            u"[ﾌｧｲﾙ]-[終了]",
                                nullptr,              u"[ﾍﾙﾌﾟ]-[ﾍﾙﾌﾟ]"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(buttons[i]->isSeparator(), tooltips[i] == nullptr);
    if (tooltips[i]) {
      EXPECT_EQ(buttons[i]->toolTip(), QString::fromUtf16(tooltips[i]));
      EXPECT_FALSE(buttons[i]->icon().isNull());
    }
  }
  EXPECT_EQ(toolbar->pos(), QPoint(0, 0));
  // 24 pixels high, and every button whole inside it once laid out.
  window().show();
  QCoreApplication::processEvents();
  EXPECT_EQ(toolbar->height(), 24);
  for (QAction* button : buttons) {
    if (button->isSeparator()) continue;
    const QWidget* widget = toolbar->widgetForAction(button);
    ASSERT_NE(widget, nullptr);
    const QRect at = widget->geometry();
    EXPECT_TRUE(toolbar->rect().contains(at))
        << button->objectName().toStdString() << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
        << at.height();
  }
}

TEST_F(MainWindowTest, StatusBarShowsPrinterDateAndTime) {
  auto* bar = control<PanelStatusBar>(window(), "StatusBar1");
  ASSERT_NE(bar, nullptr);
  const int widths[] = {343, 233, 100, 67};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(bar->panel(n)->width(), widths[n - 1]) << n;
  EXPECT_EQ(bar->panelText(1), QString());
  EXPECT_EQ(bar->panelText(2), QStringLiteral("通常使うプリンタ ： TestPrinter"));
  EXPECT_EQ(bar->panelText(3), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(bar->panelText(3)).hasMatch());
  // The clock: hours and minutes of now, set when the window was made a
  // moment ago and kept up since (a minute may have turned meanwhile).
  const QString time = bar->panelText(4);
  const QTime shown = QTime::fromString(time, QStringLiteral("H:mm"));
  ASSERT_TRUE(shown.isValid()) << time.toStdString();
  const QTime now = QTime::currentTime();
  const int behindSeconds = (shown.secsTo(QTime(now.hour(), now.minute())) + 86400) % 86400;
  EXPECT_LE(behindSeconds, 60) << time.toStdString() << " at " << now.toString().toStdString();
}

TEST(MainWindowPrinterless, StatusBarSaysPlainlyThatThereIsNoPrinter) {
  WindowFixture f;
  // A fresh window whose print system reports no default printer.
  MainWindowServices services;
  services.messages = &f.messages;
  services.defaultPrinterName = [] { return QString(); };
  MainWindow window(services);
  ASSERT_TRUE(window.load());
  EXPECT_EQ(window.findChild<PanelStatusBar*>(QStringLiteral("StatusBar1"))->panelText(2),
            QStringLiteral("通常使うプリンタ ： 設定されていません"));
}

TEST_F(MainWindowTest, LoadFillsTheTemplateListAndResetsEverySetting) {
  auto* templates = control<QComboBox>(window(), "youshi");
  ASSERT_EQ(templates->count(), 9);
  EXPECT_EQ(templates->itemText(0), QStringLiteral("一般用紙１（別紙に解答）"));
  EXPECT_EQ(templates->itemText(1), QStringLiteral("一般用紙２（用紙左端に解答）"));
  EXPECT_EQ(templates->itemText(8), QStringLiteral("高学年用紙３（１枚で２回テスト）"));
  EXPECT_EQ(templateNames().size(), 9);
  EXPECT_EQ(window().helpFileName(), QStringLiteral("quillet.chm"));

  // Change everything, as a user would before opening the data editor...
  templates->setCurrentIndex(5);
  control<QRadioButton>(window(), "Option8")->setChecked(true);
  control<QRadioButton>(window(), "Option3")->setChecked(true);
  control<QCheckBox>(window(), "Check1")->setChecked(true);
  control<QLineEdit>(window(), "Text1")->setText(QStringLiteral("x.dat"));
  control<QPlainTextEdit>(window(), "Text2")->setPlainText(QStringLiteral("old"));
  control<PanelStatusBar>(window(), "StatusBar1")->setPanelText(1, QStringLiteral("/x/x.dat"));
  const QString elsewhere = f.dir.filePath(QStringLiteral("sub"));
  ASSERT_TRUE(QDir().mkdir(elsewhere));
  ASSERT_TRUE(control<FolderTree>(window(), "Dir1")->setPath(elsewhere));

  // ...and the next load starts them all over.
  ASSERT_TRUE(window().load());
  EXPECT_EQ(templates->count(), 9);
  EXPECT_EQ(templates->currentIndex(), 0);
  const PrintRequest settings = window().printRequest();
  EXPECT_EQ(settings.templateIndex, 0);
  EXPECT_EQ(settings.paper, Paper::A4);
  EXPECT_EQ(settings.answers, AnswerOption::None);
  EXPECT_FALSE(settings.practiceSquares);
  EXPECT_FALSE(window().exercise().isLoaded());
  EXPECT_TRUE(control<QRadioButton>(window(), "Option5")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(window(), "Option1")->isChecked());
  EXPECT_EQ(control<QLineEdit>(window(), "Text1")->text(), QStringLiteral("*.DAT"));
  EXPECT_EQ(control<QPlainTextEdit>(window(), "Text2")->toPlainText(), QString());
  EXPECT_EQ(control<PanelStatusBar>(window(), "StatusBar1")->panelText(1), QString());
}

TEST_F(MainWindowTest, SettingsAreReadFromTheControls) {
  control<QComboBox>(window(), "youshi")->setCurrentIndex(7);
  control<QRadioButton>(window(), "Option7")->setChecked(true);
  control<QRadioButton>(window(), "Option4")->setChecked(true);
  control<QCheckBox>(window(), "Check1")->setChecked(true);
  const PrintRequest settings = window().printRequest();
  EXPECT_EQ(settings.templateIndex, 7);
  EXPECT_EQ(settings.paper, Paper::B5);
  EXPECT_EQ(settings.answers, AnswerOption::ReadWrite);
  EXPECT_TRUE(settings.practiceSquares);
  // Each group keeps exactly one choice.
  EXPECT_FALSE(control<QRadioButton>(window(), "Option5")->isChecked());
  EXPECT_FALSE(control<QRadioButton>(window(), "Option1")->isChecked());
}

TEST_F(MainWindowTest, ListsStartAtTheCurrentFolder) {
  auto* folders = control<FolderTree>(window(), "Dir1");
  auto* files = control<FileList>(window(), "File1");
  auto* drives = control<DriveList>(window(), "Drive1");
  EXPECT_EQ(folders->path(), QDir::currentPath());
  EXPECT_EQ(files->path(), QDir::currentPath());
  // Term tests' plans are listed beside the sets.
  EXPECT_EQ(files->pattern(), QStringLiteral("*.dat;*.txt;*.qtest"));
  EXPECT_FALSE(drives->currentRoot().isEmpty());
  EXPECT_TRUE(QDir::currentPath().startsWith(drives->currentRoot()));
  // The tree shows the current folder selected and in view.
  window().show();
  const QModelIndex current = folders->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_TRUE(folders->viewport()->rect().intersects(folders->visualRect(current)));
  window().hide();
}

TEST_F(MainWindowTest, AltKeysOfTheMenusOpenTheMenusNotTheButtons) {
  window().show();
  QApplication::setActiveWindow(&window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  int editorRequests = 0;
  QObject::connect(&window(), &MainWindow::editorRequested, [&] { ++editorRequests; });

  struct Case {
    Qt::Key key;
    const char* menu;
  };
  for (const Case c : {Case{Qt::Key_F, "fairume"}, Case{Qt::Key_E, "henme"}, Case{Qt::Key_O, "optionme"}}) {
    SCOPED_TRACE(c.menu);
    QTest::keyClick(&window(), c.key, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QString::fromLatin1(c.menu));
    popup->close();
  }
  EXPECT_EQ(f.fontDialogs, 0);
  EXPECT_EQ(editorRequests, 0);
  // The buttons keep their underlined letters.
  EXPECT_EQ(control<QAbstractButton>(window(), "Command4")->text(), QStringLiteral("ﾌｫﾝﾄ(&F)"));
  EXPECT_EQ(control<QAbstractButton>(window(), "Command3")->text(), QStringLiteral("ﾃﾞｰﾀ編集(&E)"));
  // A letter that only a button has still clicks it (Alt+P prints; with no
  // set loaded the print command says so before any printer dialog).
  int printClicks = 0;
  QObject::connect(control<QAbstractButton>(window(), "insatsu1"), &QAbstractButton::clicked, [&] { ++printClicks; });
  QTest::keyClick(&window(), Qt::Key_P, Qt::AltModifier);
  // A key click is animated. (This waited with QTRY_COMPARE for a printer
  // dialog that never comes; QTRY_COMPARE reports to QTestLib, which a gtest
  // program never hears from, so it only returned from the test.)
  EXPECT_TRUE(QTest::qWaitFor([&] { return printClicks > 0; }, kHangGuardMs));
  EXPECT_EQ(printClicks, 1);
  EXPECT_EQ(f.printerDialog.shown, 0);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("読み込まれていません"))) << f.messages.shown[0].text.toStdString();
  window().hide();
}

}  // namespace
