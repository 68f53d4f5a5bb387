// The main window's controls, at their places in the area below the menu
// bar (toolbar and status bar included), in pixels at 96 dots per inch.

#include "app/mainwindow/MainWindow.h"

#include "app/grade/GradeMarks.h"
#include "app/ui/WindowPlacement.h"
#include "app/browsing/BrowsingLists.h"
#include "app/ui/ClickableLabel.h"
#include "app/ui/DataTextFont.h"
#include "app/browsing/DriveList.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/ui/PanelStatusBar.h"
#include "app/ui/PictureButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

static void initResources() { Q_INIT_RESOURCE(resources); }

namespace quillet {
namespace {

constexpr int kAreaWidth = 748;
constexpr int kAreaHeight = 500;

QGroupBox* frame(QWidget* parent, const char* name, const QString& title, int x, int y, int w, int h) {
  return place(new QGroupBox(title, parent), name, x, y, w, h);
}

// A one-pixel line in the system's shadow colour.
QWidget* separatorLine(QWidget* parent, const char* name, QPoint from, QPoint to) {
  const QRect rect = QRect(from, to).normalized();  // both end points included
  return band(parent, name, rect, parent->palette().color(QPalette::Dark));
}

template <typename L>
L* bandLabel(QWidget* parent, const char* name, const QString& text, int x, int y, QColor colour) {
  auto* label = place(new L(text, parent), name, x, y, 12, 14);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                     int h, const QString& tooltip = QString()) {
  auto* button = place(new QRadioButton(caption, parent), name, x, y, w, h);
  if (!tooltip.isEmpty()) button->setToolTip(tooltip);
  return button;
}

}  // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
  initResources();
  fillDefaultServices(services_);
  setObjectName(QStringLiteral("quilmain"));
  setWindowTitle(QStringLiteral("クイレット\u3000Quillet"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/quillet.svg")));
  // A fixed single border with a minimize button and no maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  applyInterfaceFont(this);

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("clientArea"));
  area->setFixedSize(kAreaWidth, kAreaHeight);
  setCentralWidget(area);

  buildMenus();
  buildToolbar(area);
  buildDataFrame(area);
  buildBrowsingFrame(area);
  buildTemplateFrame(area);
  buildPaperFrame(area);
  buildAnswerFrame(area);
  buildCommandButtons(area);
  buildStatusBar(area);
  connectCommands();

  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildDataFrame(QWidget* area) {
  QGroupBox* box = frame(area, "Frame6", QStringLiteral("印刷されるデータ"), 8, 32, 249, 433);

  // The bands stand behind the text box and show beside it, marking the
  // header lines, the questions and the answers of the data shown in it.
  band(box, "headerBand", {16, 24, 221, 41}, QColor(255, 255, 192));
  band(box, "questionBand", {16, 64, 221, 121}, QColor(192, 255, 192));
  band(box, "answerBand", {16, 184, 221, 121}, QColor(255, 192, 255));
  bandLabel<QLabel>(box, "Label6", QStringLiteral("設"), 16, 32, QColor(255, 192, 128));
  bandLabel<QLabel>(box, "Label7", QStringLiteral("問"), 16, 48, QColor(255, 192, 128));
  questionLabel_ =
      bandLabel<ClickableLabel>(box, "Label8", QStringLiteral("問"), 16, 80, QColor(0, 192, 0));
  bandLabel<QLabel>(box, "Label9", QStringLiteral("題"), 16, 152, QColor(0, 192, 0));
  bandLabel<QLabel>(box, "Label10", QStringLiteral("解"), 16, 200, QColor(255, 128, 255));
  bandLabel<QLabel>(box, "Label11", QStringLiteral("答"), 16, 272, QColor(255, 128, 255));

  dataText_ = place(new QPlainTextEdit(box), "Text2", 28, 24, 201, 313);
  dataText_->setReadOnly(true);
  dataText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  dataText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  dataText_->setToolTip(QStringLiteral("印刷される漢字データです。"));
  // Lines 12 pixels apart, the first starting 4 pixels inside the box, so
  // that lines 1-3, 4-13 and 14-23 stand beside their bands.
  dataText_->setFont(dataTextFont());
  dataText_->document()->setDocumentMargin(std::max(0, 4 - dataText_->frameWidth()));
  addGradeMarks(dataText_, /*followHeader=*/true);

  nameBox_ = place(new QLineEdit(box), "Text1", 24, 360, 81, 19);
  nameBox_->setReadOnly(true);
  nameBox_->setAlignment(Qt::AlignRight);
  nameBox_->setToolTip(QStringLiteral("印刷される漢字データファイル名です。"));
  QPalette namePalette = nameBox_->palette();
  namePalette.setColor(QPalette::Text, QColor(128, 128, 128));
  namePalette.setColor(QPalette::Base, namePalette.color(QPalette::Button));
  nameBox_->setPalette(namePalette);

  shuffleButton_ = place(new PictureButton(QStringLiteral("並べ替え(&K)"),
                                           QIcon(QStringLiteral(":/icons/shuffle.svg")), box),
                         "Command2", 120, 352, 105, 65);
  shuffleButton_->setToolTip(QStringLiteral("漢字データをランダムに並べ替えます。"));
}

void MainWindow::buildBrowsingFrame(QWidget* area) {
  QGroupBox* box = frame(area, "Frame1", QStringLiteral("データの読込"), 264, 32, 473, 209);
  drives_ = place(new DriveList(box), "Drive1", 16, 24, 113, 20);
  drives_->setToolTip(QStringLiteral("漢字データのあるドライブを選択して下さい。"));
  folders_ = place(new FolderTree(box), "Dir1", 136, 24, 153, 174);
  folders_->setToolTip(QStringLiteral("漢字データのあるフォルダを選択して下さい。"));
  files_ = place(new FileList(box), "File1", 296, 24, 161, 174);
  files_->setToolTip(QStringLiteral("漢字データを選択して下さい。"));
  // Term tests' plans are listed too: one opens the term-test dialog.
  files_->setPattern(QStringLiteral("*.dat;*.txt;*.qtest"));
  browsing_ = new BrowsingLists(drives_, folders_, files_, this);
}

void MainWindow::buildTemplateFrame(QWidget* area) {
  QGroupBox* box = frame(area, "Frame5", QStringLiteral("用紙の種類"), 264, 248, 241, 81);
  templates_ = place(new QComboBox(box), "youshi", 16, 24, 217, 20);
  templates_->setEditable(false);
  templates_->setToolTip(QStringLiteral("テンプレート（用紙枠）を選択して下さい。"));
  practiceSquares_ =
      place(new QCheckBox(QStringLiteral("練習マスも印刷する(&M)"), box), "Check1", 16, 56, 161, 17);
  practiceSquares_->setToolTip(QStringLiteral("「練習用マス」も印刷するときにチェックして下さい。"));
}

void MainWindow::buildPaperFrame(QWidget* area) {
  QGroupBox* box = frame(area, "Frame3", QStringLiteral("用紙のサイズ"), 264, 336, 241, 49);
  const char* names[] = {"Option5", "Option6", "Option7", "Option8"};
  const QString captions[] = {QStringLiteral("A4(&4)"), QStringLiteral("A5(&5)"),
                              QStringLiteral("B5(&6)"), QStringLiteral("B6(&7)")};
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < 4; ++i) {
    paperOptions_[i] = option(box, names[i], captions[i], 16 + 56 * i, 16, 49, 25);
    // 49 pixels hold the caption beside a classic small round button; a
    // style with a larger one gets the gap to the next button too, rather
    // than a clipped caption.
    const int needed = paperOptions_[i]->sizeHint().width();
    if (needed > 49) paperOptions_[i]->resize(std::min(needed, 55), 25);
    group->addButton(paperOptions_[i]);
  }
}

void MainWindow::buildAnswerFrame(QWidget* area) {
  QGroupBox* box = frame(area, "Frame2", QStringLiteral("解答の印刷"), 512, 248, 225, 137);
  auto* group = new QButtonGroup(box);
  answerOptions_[0] = option(box, "Option1", QStringLiteral("印刷しない(&N)"), 16, 24, 200, 17,
                             QStringLiteral("答えを印刷しないときにチェックして下さい。"));
  separatorLine(box, "answerSeparator", {32, 48}, {192, 48});
  answerOptions_[1] = option(box, "Option2", QStringLiteral("印刷する(&Y)"), 16, 56, 200, 17,
                             QStringLiteral("答えを印刷するときにチェックして下さい。"));
  answerOptions_[2] =
      option(box, "Option3", QStringLiteral("「漢字の読みテスト」として印刷(&R)"), 16, 80, 205, 17,
             QStringLiteral("「読みテスト」を印刷するときにチェックして下さい。"));
  answerOptions_[3] =
      option(box, "Option4", QStringLiteral("「読み書き練習用紙」として印刷(&W)"), 16, 104, 205, 17,
             QStringLiteral("「読み書き練習用紙」を印刷するときにチェックして下さい。"));
  for (QRadioButton* button : answerOptions_) group->addButton(button);
}

void MainWindow::buildCommandButtons(QWidget* area) {
  fontButton_ = place(new PictureButton(QStringLiteral("ﾌｫﾝﾄ(&F)"),
                                        QIcon(QStringLiteral(":/icons/font.svg")), area),
                      "Command4", 288, 400, 105, 65);
  fontButton_->setToolTip(
      QStringLiteral("フォントを変更します。＠のついたフォント（縦書き用）を選択して下さい。"));
  printButton_ = place(new PictureButton(QStringLiteral("印刷(&P)"),
                                         QIcon(QStringLiteral(":/icons/print.svg")), area),
                       "insatsu1", 424, 400, 105, 65);
  printButton_->setToolTip(QStringLiteral("用紙に印刷します。"));
  separatorLine(area, "buttonSeparator", {568, 400}, {568, 464});
  editorButton_ = place(new PictureButton(QStringLiteral("ﾃﾞｰﾀ編集(&E)"),
                                          QIcon(QStringLiteral(":/icons/edit.svg")), area),
                        "Command3", 608, 400, 105, 65);
  editorButton_->setToolTip(QStringLiteral("漢字データを編集します。"));
  // Alt+F and Alt+E open the ﾌｧｲﾙ and 編集 menus; the buttons keep their
  // underlined letters and are clicked with the mouse or the space bar.
  fontButton_->yieldAccessKey();
  editorButton_->yieldAccessKey();
}

void MainWindow::buildStatusBar(QWidget* area) {
  statusBar_ = place(new PanelStatusBar(area), "StatusBar1", 0, kAreaHeight - 25, kAreaWidth, 25);
  statusBar_->addPanel(343);
  statusBar_->addPanel(233);
  statusBar_->addPanel(100, PanelStatusBar::PanelKind::Date);
  statusBar_->addPanel(67, PanelStatusBar::PanelKind::Time);
}

}  // namespace quillet
