// The data editor's controls, at their places in the client area, in pixels
// at 96 dots per inch.

#include "app/editor/EditorWindow.h"

#include "app/ui/WindowLook.h"
#include "app/ui/WindowPlacement.h"
#include "app/browsing/BrowsingLists.h"
#include "app/ui/DataTextFont.h"
#include "app/browsing/DriveList.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/ui/PictureButton.h"
#include "app/editor/EditorPictures.h"
#include "app/editor/LineLabelledEdit.h"
#include "app/editor/MarkupCommands.h"
#include "app/grade/GradeMarks.h"
#include "data/FilePaths.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillet {
namespace {

constexpr QSize kClientSize(688, 401);
constexpr QRect kLoadArea(16, 16, 393, 201);
constexpr QRect kEditArea(16, 240, 393, 145);

// The title of an area, standing on the area's top edge in the colour of an
// active window title.
QLabel* areaTitle(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::Highlight));
  label->setPalette(palette);
  label->setAutoFillBackground(true);  // hides the edge behind the title
  label->move(x, y);
  label->resize(label->sizeHint());
  return label;
}

QLabel* plainLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(x, y);
  label->resize(label->sizeHint());
  return label;
}

PictureButton* pictureButton(QWidget* parent, const char* name, const QString& caption, const QIcon& picture,
                             const QString& tooltip, int x, int y) {
  auto* button = place(new PictureButton(caption, picture, parent), name, x, y, 105, 65);
  button->setToolTip(tooltip);
  return button;
}

}  // namespace

EditorWindow::EditorWindow(UserMessages& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      messages_(messages) {
  setObjectName(QStringLiteral("hensyuu"));
  setWindowTitle(QStringLiteral("漢字データの編集"));
  setModal(true);
  applyInterfaceFont(this);
  setFixedSize(kClientSize);

  buildLoadArea();
  buildEditArea();
  buildTextBox();
  buildPreviewCommand();

  returnButton_ = place(new QPushButton(QStringLiteral("戻る(&X)"), this), "Command2", 504, 360, 81, 25);
  returnButton_->setToolTip(QStringLiteral("メイン画面に戻ります。"));
  // Enter in the name box must not press it: only the button itself and Esc do.
  returnButton_->setAutoDefault(false);
  returnButton_->setDefault(false);

  connect(files_, &FileList::fileSelected, this, &EditorWindow::loadFile);
  connect(shuffleButton_, &QAbstractButton::clicked, this, &EditorWindow::shuffleCommand);
  connect(saveButton_, &QAbstractButton::clicked, this, &EditorWindow::saveCommand);
  connect(deleteButton_, &QAbstractButton::clicked, this, &EditorWindow::deleteCommand);
  connect(returnButton_, &QAbstractButton::clicked, this, &EditorWindow::returnCommand);

  // Each opening starts at the process's current folder with empty boxes.
  browsing_->start(QDir::currentPath());
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::buildLoadArea() {
  drives_ = place(new DriveList(this), "Drive1", 32, 32, 177, 20);
  drives_->setToolTip(QStringLiteral("漢字データのあるドライブを選択して下さい。"));
  folders_ = place(new FolderTree(this), "Dir1", 32, 64, 177, 146);
  folders_->setToolTip(QStringLiteral("漢字データのあるフォルダを選択して下さい。"));
  files_ = place(new FileList(this), "File1", 216, 32, 177, 174);
  files_->setToolTip(QStringLiteral("漢字データを選択して下さい。"));
  files_->setPattern(QStringLiteral("*.dat;*.txt"));
  browsing_ = new BrowsingLists(drives_, folders_, files_, this);
  areaTitle(this, "Label1", QStringLiteral("【データの読み込み】"), 32, 8);
}

void EditorWindow::buildEditArea() {
  areaTitle(this, "Label2", QStringLiteral("【データの編集】"), 32, 232);
  plainLabel(this, "Label4", QStringLiteral("ﾌｧｲﾙ名 ："), 56, 256);
  nameBox_ = place(new QLineEdit(this), "Text1", 112, 256, 137, 18);
  nameBox_->setToolTip(QStringLiteral("ファイル名を入力して下さい。"));
  plainLabel(this, "Label3", QStringLiteral("ﾌｧｲﾙ名の拡張子は、.txt または .dat にして下さい。"), 48, 280);
  shuffleButton_ = pictureButton(this, "Command1", QStringLiteral("並べ替え(&K)"), shuffleDataPicture(),
                                 QStringLiteral("漢字データをランダムに並べ替えます。"), 32, 304);
  saveButton_ = pictureButton(this, "Command3", QStringLiteral("保存(&S)"), saveDataPicture(),
                              QStringLiteral("漢字データを上のファイル名で保存します。"), 160, 304);
  deleteButton_ = pictureButton(this, "sakujyo", QStringLiteral("削除(&D)"), deleteDataPicture(),
                                QStringLiteral("上のファイル名の漢字データを削除します。"), 288, 304);
}

void EditorWindow::buildTextBox() {
  // The bands stand behind the text box and show on either side of it,
  // marking lines 1-3, 4-13 and 14-23.
  band(this, "headerBand", {424, 16, 249, 41}, QColor(255, 255, 192));
  band(this, "questionBand", {424, 56, 249, 121}, QColor(192, 255, 192));
  band(this, "answerBand", {424, 176, 249, 121}, QColor(255, 192, 255));
  // A margin inside the box names each line of the set.
  editBox_ = place(new LineLabelledEdit(this), "Text2", 432, 16, 233, 329);
  editBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editBox_->setToolTip(QStringLiteral("この画面で編集できます。"));
  // Lines 12 pixels apart, the first 4 pixels inside the box, so that each
  // group of lines stands beside its band.
  editBox_->setFont(dataTextFont());
  editBox_->document()->setDocumentMargin(std::max(0, 4 - editBox_->frameWidth()));
  // Tab moves on to the next control rather than into the text.
  editBox_->setTabChangesFocus(true);
  addMarkupCommands(editBox_, [this](QWidget* owner, const QString& selection) {
    return readingPrompt_(owner, selection);
  });
  addGradeMarks(editBox_, /*followHeader=*/false);
  addFuriganaCommand(editBox_, messages_);
}

void EditorWindow::buildPreviewCommand() {
  auto* preview = new QAction(QStringLiteral("プレビュー"), this);
  preview->setObjectName(QStringLiteral("previewme"));
  preview->setShortcut(Qt::Key_F5);
  addAction(preview);  // F5 anywhere in the window
  // ...and in the text box's menu, after the markup commands.
  editBox_->addAction(preview);
  connect(preview, &QAction::triggered, this, [this] {
    Q_EMIT previewRequested(editBox_->toPlainText(), fullPath(dataFolder(), nameBox_->text()));
  });
}

void EditorWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawEtchedFrame(painter, palette(), kLoadArea);
  drawEtchedFrame(painter, palette(), kEditArea);
}

void EditorWindow::keyPressEvent(QKeyEvent* event) {
  // Esc presses the return button; it does not close the window as the
  // close box does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    returnButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

QString EditorWindow::dataFolder() const { return folders_->path(); }

void EditorWindow::showText(const QString& displayText) {
  // The text box holds lines; the data's CR LF ends become its line breaks.
  QString text = displayText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  editBox_->setPlainText(text);
}

}  // namespace quillet
