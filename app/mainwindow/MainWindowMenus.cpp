// The menus and the toolbar of the main window, and which command each
// button, menu item and toolbar button starts.

#include "app/mainwindow/MainWindow.h"

#include "app/mainwindow/PracticeOptionsMenu.h"
#include "app/ui/UserMessages.h"
#include "app/grade/GradeChoice.h"
#include "app/grade/GradeMenu.h"
#include "app/sets/SetMakingCommands.h"
#include "app/browsing/FolderTree.h"

#include "app/ui/ClickableLabel.h"
#include "app/browsing/FileList.h"
#include "app/ui/PictureButton.h"

#include <QMenuBar>
#include <QToolBar>

namespace quillet {
namespace {

QAction* menuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QAction* menuSeparator(QMenu* menu, const char* name) {
  QAction* action = menu->addSeparator();
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->setObjectName(QStringLiteral("fairume"));
  shuffleAction_ = menuItem(file, "narabeme", QStringLiteral("並べ替え(&K)"));
  fontAction_ = menuItem(file, "fontme", QStringLiteral("ﾌｫﾝﾄ(&F)"));
  previewAction_ = menuItem(file, "previewme", QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"));
  previewAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  savePdfAction_ = menuItem(file, "pdfsaveme", QStringLiteral("PDFに保存(&S)…"));
  addSetMakingCommands(file, this, *services_.messages, setMakingHooks());
  menuSeparator(file, "shikiri3");
  exitAction_ = menuItem(file, "endme", QStringLiteral("終了(&X)"));

  QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
  edit->setObjectName(QStringLiteral("henme"));
  editorAction_ = menuItem(edit, "hensyuume", QStringLiteral("ﾃﾞｰﾀ編集(&E)"));

  const PracticeOptionsMenu options = addPracticeOptionsMenu(
      bar, [this](const QString& problem) { services_.messages->tell(this, problem, MessageIcon::Warning); });
  guideLinesAction_ = options.guideLines;
  modelsAction_ = options.models;
  filledAnswersAction_ = options.filledAnswers;
  boxNumbersAction_ = options.boxNumbers;
  addGradeMenu(options.menu, GradeChoice::of(this));
  buildLargePaperMenu(options.menu);

  QMenu* help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  help->setObjectName(QStringLiteral("QUILme"));
  helpAction_ = menuItem(help, "docme", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  helpAction_->setShortcut(QKeySequence(Qt::Key_F1));
  menuSeparator(help, "shikiri2");
  aboutAction_ = menuItem(help, "verme", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
}

void MainWindow::buildToolbar(QWidget* area) {
  toolbar_ = new QToolBar(area);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setGeometry(0, 0, area->width(), 24);
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setIconSize(QSize(16, 16));
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

  struct Button {
    const char* icon;  // nullptr: a separator
    const char16_t* tooltip;
  };
  // The print button names a File menu item that the menus do not have:
  // printing is started from the toolbar and the print button only.
  const Button buttons[] = {
      {":/icons/shuffle.svg", u"[ﾌｧｲﾙ]-[並べ替え]"}, {":/icons/font.svg", u"[ﾌｧｲﾙ]-[ﾌｫﾝﾄ]"},
      {":/icons/print.svg", u"[ﾌｧｲﾙ]-[印刷]"},       {":/icons/edit.svg", u"[編集]-[ﾃﾞｰﾀ編集]"},
      {nullptr, nullptr},                               {":/icons/exit.svg", u"[ﾌｧｲﾙ]-[終了]"},
      {nullptr, nullptr},                               {":/icons/help.svg", u"[ﾍﾙﾌﾟ]-[ﾍﾙﾌﾟ]"}};
  for (const Button& button : buttons) {
    QAction* action = button.icon
                          ? toolbar_->addAction(QIcon(QString::fromLatin1(button.icon)), QString())
                          : toolbar_->addSeparator();
    action->setObjectName(QStringLiteral("Button%1").arg(toolbarButtons_.size() + 1));
    if (button.tooltip) action->setToolTip(QString::fromUtf16(button.tooltip));
    toolbarButtons_.append(action);
  }
}

void MainWindow::connectCommands() {
  connect(files_, &FileList::fileSelected, this, &MainWindow::loadSelectedFile);

  const auto shuffle = [this] { shuffleCommand(); };
  connect(shuffleButton_, &QAbstractButton::clicked, this, shuffle);
  connect(shuffleAction_, &QAction::triggered, this, shuffle);
  connect(toolbarButtons_[0], &QAction::triggered, this, shuffle);

  const auto font = [this] { fontCommand(); };
  connect(fontButton_, &QAbstractButton::clicked, this, font);
  connect(fontAction_, &QAction::triggered, this, font);
  connect(toolbarButtons_[1], &QAction::triggered, this, font);

  const auto print = [this] { printCommand(); };
  connect(printButton_, &QAbstractButton::clicked, this, print);
  connect(toolbarButtons_[2], &QAction::triggered, this, print);

  const auto editor = [this] { Q_EMIT editorRequested(); };
  connect(editorButton_, &QAbstractButton::clicked, this, editor);
  connect(editorAction_, &QAction::triggered, this, editor);
  connect(toolbarButtons_[3], &QAction::triggered, this, editor);

  const auto exit = [this] { exitCommand(); };
  connect(exitAction_, &QAction::triggered, this, exit);
  connect(toolbarButtons_[5], &QAction::triggered, this, exit);

  const auto help = [this] { helpCommand(); };
  connect(helpAction_, &QAction::triggered, this, help);
  connect(toolbarButtons_[7], &QAction::triggered, this, help);

  const auto about = [this] { Q_EMIT aboutRequested(); };
  connect(aboutAction_, &QAction::triggered, this, about);
  connect(questionLabel_, &ClickableLabel::clicked, this, about);

  connectPreviewCommands();
  connectLargePapers();
}

}  // namespace quillet
