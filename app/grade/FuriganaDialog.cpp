/*
 * Shows suggested ruby as a table so each row can be ticked, unticked or given a new reading. The
 * constructor copies the rows into a table with a checkbox column, read-only kanji and word, and
 * an editable reading. rows() reads the table back over a copy of the original rows, so fields the
 * table doesn't show are kept. confirmFuriganaInDialog runs the dialog modally and writes the rows
 * back only on accept.
 */
#include "app/grade/FuriganaDialog.h"

#include "sets/GradeCheck.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillet {
namespace {

// Table column order; kColumnCount sizes the table.
enum Column { kItem, kKanji, kWord, kReading, kColumnCount };

}  // namespace

FuriganaDialog::FuriganaDialog(std::vector<FuriganaRow> rows, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("furiganaDialog"));
  setWindowTitle(QStringLiteral("ふりがなを付ける"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("読みを確かめて、違うものは直してください。\n"
                                         "チェックを外した行と、読みが空の行には付けません。"),
                          this);
  layout->addWidget(note);

  table_ = new QTableWidget(int(rows_.size()), kColumnCount, this);
  table_->setObjectName(QStringLiteral("furiganaTable"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("行"), QStringLiteral("漢字"), QStringLiteral("語"), QStringLiteral("読み")});
  table_->verticalHeader()->hide();
  for (int r = 0; r < int(rows_.size()); ++r) {
    const FuriganaRow& row = rows_[size_t(r)];
    // row.line is 0-based, so the item name is asked for line + 1.
    auto* item = new QTableWidgetItem(setItemName(row.line + 1));
    // Without ItemIsEditable only the tick can change in this cell.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Nothing to suggest: the teacher types the reading, or leaves it.
    item->setCheckState(row.use && !row.proposal.reading.isEmpty() ? Qt::Checked : Qt::Unchecked);
    table_->setItem(r, kItem, item);
    // Kanji and word are shown with ItemIsEnabled only, so they can't be edited.
    for (const auto& [column, text] : {std::pair{kKanji, row.proposal.base}, std::pair{kWord, row.proposal.word}}) {
      auto* fixed = new QTableWidgetItem(text);
      fixed->setFlags(Qt::ItemIsEnabled);
      table_->setItem(r, column, fixed);
    }
    // Default flags leave the reading editable.
    table_->setItem(r, kReading, new QTableWidgetItem(row.proposal.reading));
  }
  // Typing a reading ticks its row.
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Connected only after the table is filled, so filling it ticks nothing. Clearing a reading
    // does not untick its row, but rows() drops rows with no reading anyway.
    if (item->column() == kReading && !item->text().isEmpty()) table_->item(item->row(), kItem)->setCheckState(Qt::Checked);
  });
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table_, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton(QStringLiteral("付ける(&A)"), QDialogButtonBox::AcceptRole);
  apply->setObjectName(QStringLiteral("furiganaApply"));
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(420, 320);
}

std::vector<FuriganaRow> FuriganaDialog::rows() const {
  std::vector<FuriganaRow> rows = rows_;
  for (int r = 0; r < int(rows.size()); ++r) {
    // Trimmed, so a reading of only spaces counts as empty and its row goes unused.
    rows[size_t(r)].proposal.reading = table_->item(r, kReading)->text().trimmed();
    rows[size_t(r)].use = table_->item(r, kItem)->checkState() == Qt::Checked &&
                          !rows[size_t(r)].proposal.reading.isEmpty();
  }
  return rows;
}

bool confirmFuriganaInDialog(QWidget* owner, std::vector<FuriganaRow>& rows) {
  FuriganaDialog dialog(rows, owner);
  // On cancel the caller's rows are left as they were.
  if (dialog.exec() != QDialog::Accepted) return false;
  rows = dialog.rows();
  return true;
}

}  // namespace quillet
