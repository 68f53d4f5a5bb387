#include "app/sets/RetestDialog.h"

#include "app/editor/LineLabelledEdit.h"
#include "app/sets/LoadedWordBank.h"
#include "app/sets/SetFiles.h"
#include "app/ui/UserMessages.h"
#include "app/ui/DataTextFont.h"
#include "data/FileNameBytes.h"
#include "sets/Retest.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillet {
namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

RetestDialog::RetestDialog(const QString& folder, const QString& loadedSet, UserMessages& messages, QWidget* parent)
    : QDialog(parent), folder_(folder), messages_(messages) {
  setObjectName(QStringLiteral("retestDialog"));
  setWindowTitle(QStringLiteral("再テストを作る"));

  sets_ = new QTableWidget(0, 2, this);
  sets_->setObjectName(QStringLiteral("retestSets"));
  sets_->setHorizontalHeaderLabels({QStringLiteral("データ"), QStringLiteral("問題の番号（例: 3,7）")});
  sets_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  sets_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  sets_->verticalHeader()->hide();
  sets_->setMinimumWidth(360);

  auto* add = new QPushButton(QStringLiteral("ほかのデータを加える(&A)…"), this);
  add->setObjectName(QStringLiteral("addSetButton"));

  preview_ = new LineLabelledEdit(this);
  preview_->setObjectName(QStringLiteral("retestPreview"));
  preview_->setReadOnly(true);
  preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
  preview_->setFont(dataTextFont());
  preview_->setMinimumSize(280, 300);
  freshBox_ = new QCheckBox(QStringLiteral("間違えた漢字は新しい問題にする(&F)"), this);
  freshBox_->setObjectName(QStringLiteral("freshBox"));
  freshBox_->setToolTip(QStringLiteral("番号の問題を、同じ漢字の単語帳の別の文に替えます。"));
  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(QStringLiteral("problem"));
  problemLabel_->setWordWrap(true);

  const QString base = loadedSet.isEmpty() ? QStringLiteral("再テスト") : QFileInfo(displayFileName(loadedSet)).completeBaseName() + QStringLiteral("-再テスト");
  nameBox_ = new QLineEdit(freeFileName(folder_, base + QStringLiteral(".dat")), this);
  nameBox_->setObjectName(QStringLiteral("nameBox"));

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("作る(&M)"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("makeButton"));
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("間違えた問題の番号を、出す順に入れて下さい。\n10 問に足りない分は、同じデータのほかの問題で補います。"), this));
  left->addWidget(sets_, 1);
  left->addWidget(add, 0, Qt::AlignLeft);
  left->addWidget(freshBox_);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(preview_, 1);
  right->addWidget(problemLabel_);
  middle->addLayout(right);
  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ名(&N):"), this));
  name->addWidget(nameBox_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(middle, 1);
  layout->addLayout(name);
  layout->addWidget(buttons);

  connect(add, &QPushButton::clicked, this, &RetestDialog::addSetFromDialog);
  connect(sets_, &QTableWidget::itemChanged, this, &RetestDialog::update);
  connect(freshBox_, &QCheckBox::toggled, this, &RetestDialog::update);
  connect(buttons, &QDialogButtonBox::accepted, this, &RetestDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  if (!loadedSet.isEmpty()) addSet(loadedSet);
  update();
}

void RetestDialog::addSet(const QString& path, const QString& numbers) {
  QSignalBlocker blocker(sets_);
  const int row = sets_->rowCount();
  sets_->insertRow(row);
  auto* file = new QTableWidgetItem(displayFileName(QFileInfo(path).fileName()));
  file->setData(kPathRole, path);
  file->setToolTip(displayFileName(path));
  file->setFlags(file->flags() & ~Qt::ItemIsEditable);
  sets_->setItem(row, 0, file);
  sets_->setItem(row, 1, new QTableWidgetItem(numbers));
  blocker.unblock();
  update();
}

void RetestDialog::setNumbers(int row, const QString& numbers) { sets_->item(row, 1)->setText(numbers); }

void RetestDialog::setFresh(bool fresh) { freshBox_->setChecked(fresh); }

void RetestDialog::addSetFromDialog() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("再テストに加えるデータ"), folder_,
                                                    QStringLiteral("漢字データ (*.dat *.txt)"));
  if (!path.isEmpty()) addSet(path);
}

QString RetestDialog::problem() const { return problemLabel_->text(); }

void RetestDialog::update() {
  lines_.clear();
  preview_->clear();
  std::vector<RetestSource> sources;
  QString error;
  for (int row = 0; row < sets_->rowCount(); ++row) {
    const QString path = sets_->item(row, 0)->data(kPathRole).toString();
    const QString numbers = sets_->item(row, 1) ? sets_->item(row, 1)->text().remove(u' ') : QString();
    const auto source = parseRetestSource(numbers.isEmpty() ? path : path + u':' + numbers, &error);
    if (!source) {
      problemLabel_->setText(error);
      return;
    }
    sources.push_back(*source);
  }
  if (sources.empty()) {
    problemLabel_->setText(QStringLiteral("データを加えて下さい。"));
    return;
  }
  SchoolWordBank* bank = nullptr;
  if (freshBox_->isChecked() && !(bank = loadedWordBank(&error))) {
    problemLabel_->setText(error);
    return;
  }
  const MadeRetest made = makeRetest(sources, bank);
  problemLabel_->setText((made.notes + QStringList{made.error}).join(u'\n').trimmed());
  lines_ = made.lines;
  encoding_ = made.encoding;
  preview_->setPlainText(lines_.join(u'\n'));
}

void RetestDialog::accept() {
  if (lines_.isEmpty()) {
    messages_.tell(this, problem(), MessageIcon::Warning);
    return;
  }
  QString fileName = nameBox_->text().trimmed();
  if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".dat");
  QString error;
  // In the first set's encoding, as the command line writes it.
  if (!writeNewSet(folder_, fileName, lines_, encoding_, &error)) {
    messages_.tell(this, error, MessageIcon::Warning);
    return;
  }
  writtenFileName_ = fileName;
  QDialog::accept();
}

}  // namespace quillet
