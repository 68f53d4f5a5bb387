#pragma once
// The list of suggested ruby that the teacher confirms, edits or drops
// before it is written: one row per ruby, with its line, its kanji, the word
// and the reading.

#include "sets/SuggestedRuby.h"

#include <QDialog>

#include <functional>
#include <vector>

class QTableWidget;

namespace quillet {

struct FuriganaRow {
  int line = 0;  // 0-based line of the text
  RubyProposal proposal;
  bool use = true;
};

class FuriganaDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FuriganaDialog(std::vector<FuriganaRow> rows, QWidget* parent = nullptr);

  // The rows as the teacher left them: readings as edited, unticked rows
  // and rows with no reading not to be used.
  std::vector<FuriganaRow> rows() const;
  QTableWidget* table() const { return table_; }

 private:
  std::vector<FuriganaRow> rows_;
  QTableWidget* table_ = nullptr;
};

// Shows the rows for confirmation; false when the teacher cancels. Tests put
// their own answer in its place.
using FuriganaPrompt = std::function<bool(QWidget* owner, std::vector<FuriganaRow>& rows)>;
bool confirmFuriganaInDialog(QWidget* owner, std::vector<FuriganaRow>& rows);

}  // namespace quillet
