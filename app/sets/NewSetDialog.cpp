#include "app/sets/NewSetDialog.h"

#include "app/editor/LineLabelledEdit.h"
#include "app/sets/LoadedWordBank.h"
#include "app/sets/SetFiles.h"
#include "app/ui/UserMessages.h"
#include "app/ui/DataTextFont.h"
#include "data/GradeTable.h"
#include "sets/SetMaker.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillet {
namespace {

constexpr int kGridColumns = 15;
// Kanji the folder's sets already use stand on blue; the chosen ones on
// orange, in bold, whether used before or not.
const char kGridStyle[] =
    "QToolButton { border: 1px solid #a0a0a0; border-radius: 3px; background: white; }"
    "QToolButton[usedInFolder=\"true\"] { background: rgb(210, 228, 255); }"
    "QToolButton:checked { background: rgb(255, 190, 60); font-weight: bold; border-color: #c07000; }";

}  // namespace

NewSetDialog::NewSetDialog(const QString& folder, int grade, UserMessages& messages, QWidget* parent)
    : QDialog(parent), folder_(folder), messages_(messages), usedInFolder_(kanjiUsedInFolder(folder)), seed_(drawSeed()) {
  setObjectName(QStringLiteral("newSetDialog"));
  setWindowTitle(QStringLiteral("新しい漢字データ"));

  gradeBox_ = new QComboBox(this);
  gradeBox_->setObjectName(QStringLiteral("gradeBox"));
  for (int g = kFirstGrade; g <= kLastGrade; ++g) gradeBox_->addItem(QStringLiteral("%1年").arg(g));
  gradeBox_->setCurrentIndex(std::clamp(grade, kFirstGrade, kLastGrade) - 1);

  grid_ = new QWidget;
  grid_->setStyleSheet(QString::fromLatin1(kGridStyle));
  gridLayout_ = new QGridLayout(grid_);
  gridLayout_->setSpacing(1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(grid_);
  scroll->setWidgetResizable(true);
  scroll->setMinimumSize(kGridColumns * 26 + 24, 200);

  readingBox_ = new QSpinBox(this);
  readingBox_->setObjectName(QStringLiteral("readingBox"));
  readingBox_->setRange(0, 10);
  readingBox_->setValue(5);
  writingLabel_ = new QLabel(this);
  okuriganaBox_ = new QSpinBox(this);
  okuriganaBox_->setObjectName(QStringLiteral("okuriganaBox"));
  okuriganaBox_->setRange(0, 5);
  okuriganaBox_->setValue(0);
  okuriganaBox_->setToolTip(QStringLiteral("書き取りのうち、送りがなも書く問題の数です。"));

  auto* again = new QPushButton(QStringLiteral("もう一度(&A)"), this);
  again->setObjectName(QStringLiteral("againButton"));
  again->setToolTip(QStringLiteral("同じ漢字で、言葉と順番を選び直します。"));

  preview_ = new LineLabelledEdit(this);
  preview_->setObjectName(QStringLiteral("setPreview"));
  preview_->setReadOnly(true);
  preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
  preview_->setFont(dataTextFont());
  preview_->setMinimumSize(280, 300);
  notesLabel_ = new QLabel(this);
  notesLabel_->setObjectName(QStringLiteral("notes"));
  notesLabel_->setWordWrap(true);
  QPalette notesPalette = notesLabel_->palette();
  notesPalette.setColor(QPalette::WindowText, QColor(160, 0, 0));
  notesLabel_->setPalette(notesPalette);

  nameBox_ = new QLineEdit(freeFileName(folder_, QStringLiteral("漢字テスト.dat")), this);
  nameBox_->setObjectName(QStringLiteral("nameBox"));

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("作る(&M)"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("makeButton"));
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("学年(&G):"), this));
  top->addWidget(gradeBox_);
  top->addSpacing(16);
  top->addWidget(new QLabel(QStringLiteral("読み(&R):"), this));
  top->addWidget(readingBox_);
  top->addWidget(writingLabel_);
  top->addSpacing(8);
  auto* okuriganaLabel = new QLabel(QStringLiteral("うち送りがな(&O):"), this);
  okuriganaLabel->setBuddy(okuriganaBox_);
  top->addWidget(okuriganaLabel);
  top->addWidget(okuriganaBox_);
  top->addStretch();
  top->addWidget(again);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("使う漢字を選んで下さい（青は、このフォルダのデータで使った漢字）:"), this));
  left->addWidget(scroll, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(preview_, 1);
  right->addWidget(notesLabel_);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 1);
  middle->addLayout(right);

  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ名(&N):"), this));
  name->addWidget(nameBox_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(name);
  layout->addWidget(buttons);

  connect(gradeBox_, &QComboBox::currentIndexChanged, this, [this] {
    buildGrid();
    draw();
  });
  connect(readingBox_, &QSpinBox::valueChanged, this, [this] {
    okuriganaBox_->setMaximum(10 - readingBox_->value());  // a change of the count draws again
    draw();
  });
  connect(okuriganaBox_, &QSpinBox::valueChanged, this, [this] { draw(); });
  connect(again, &QPushButton::clicked, this, &NewSetDialog::drawAgain);
  connect(buttons, &QDialogButtonBox::accepted, this, &NewSetDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  buildGrid();
  draw();
}

void NewSetDialog::buildGrid() {
  qDeleteAll(kanjiButtons_);
  kanjiButtons_.clear();
  const QString kanji = kanjiOfGrade(gradeBox_->currentIndex() + 1);
  for (int i = 0; i < kanji.size(); ++i) {
    auto* button = new QToolButton(grid_);
    button->setText(kanji.at(i));
    button->setCheckable(true);
    button->setFixedSize(26, 26);
    button->setFont(dataTextFont());
    const bool used = usedInFolder_.contains(kanji.at(i).unicode());
    button->setProperty("usedInFolder", used);
    if (used) button->setToolTip(QStringLiteral("このフォルダのデータで使っています。"));
    connect(button, &QToolButton::toggled, this, [this] { draw(); });
    gridLayout_->addWidget(button, i / kGridColumns, i % kGridColumns);
    kanjiButtons_ << button;
  }
}

void NewSetDialog::setGrade(int grade) { gradeBox_->setCurrentIndex(grade - 1); }

QToolButton* NewSetDialog::kanjiButton(QChar kanji) const {
  for (QToolButton* button : kanjiButtons_)
    if (button->text() == kanji) return button;
  return nullptr;
}

bool NewSetDialog::toggleKanji(QChar kanji) {
  QToolButton* button = kanjiButton(kanji);
  if (button) button->toggle();
  return button != nullptr;
}

void NewSetDialog::setReadingItems(int count) { readingBox_->setValue(count); }

void NewSetDialog::setOkuriganaItems(int count) { okuriganaBox_->setValue(count); }

void NewSetDialog::drawAgain() {
  seed_ = drawSeed();
  draw();
}

QString NewSetDialog::chosenKanji() const {
  QString chosen;
  for (const QToolButton* button : kanjiButtons_)
    if (button->isChecked()) chosen += button->text();
  return chosen;
}

QString NewSetDialog::notes() const { return notesLabel_->text(); }

void NewSetDialog::draw() {
  writingLabel_->setText(QStringLiteral("問　書き取り %1 問").arg(10 - readingBox_->value()));
  lines_.clear();
  preview_->clear();
  const QString chosen = chosenKanji();
  if (chosen.isEmpty()) {
    notesLabel_->setText(QStringLiteral("漢字を選んで下さい。"));
    return;
  }
  QString error;
  SchoolWordBank* bank = loadedWordBank(&error);
  const MadeSet made = bank ? makeSetFromBank({gradeBox_->currentIndex() + 1, chosen, readingBox_->value(), seed_,
                                               okuriganaBox_->value()},
                                              *bank)
                            : MadeSet{};
  if (!bank) {
    notesLabel_->setText(error);
    return;
  }
  lines_ = made.lines;
  preview_->setPlainText(lines_.join(u'\n'));
  notesLabel_->setText((made.notes + QStringList{made.error}).join(u'\n').trimmed());
}

void NewSetDialog::accept() {
  if (lines_.isEmpty()) {
    messages_.tell(this, notes().isEmpty() ? QStringLiteral("漢字を選んで下さい。") : notes(), MessageIcon::Warning);
    return;
  }
  QString fileName = nameBox_->text().trimmed();
  if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".dat");
  QString error;
  // A new set is code page 932, as the editor writes a new file.
  if (!writeNewSet(folder_, fileName, lines_, TextEncoding::Cp932, &error)) {
    messages_.tell(this, error, MessageIcon::Warning);
    return;
  }
  writtenFileName_ = fileName;
  QDialog::accept();
}

}  // namespace quillet
