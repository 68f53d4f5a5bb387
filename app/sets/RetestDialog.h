#pragma once
// ﾌｧｲﾙ → 再テストを作る: the teacher names, by number, the items the class
// missed in the loaded set and in any other sets added, sees the retest
// (the named items first, filled to ten from the same sets) and writes it
// as a new file in the folder.

#include "data/TextEncoding.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace quillet {

class LineLabelledEdit;
class UserMessages;

class RetestDialog : public QDialog {
  Q_OBJECT

 public:
  // loadedSet: the full path of the set loaded in the main window, or empty.
  RetestDialog(const QString& folder, const QString& loadedSet, UserMessages& messages, QWidget* parent = nullptr);

  // A set to take items from; numbers as the teacher types them ("3,7").
  void addSet(const QString& path, const QString& numbers = QString());
  void setNumbers(int row, const QString& numbers);
  // New items from the word bank for the kanji of the named items.
  void setFresh(bool fresh);
  QStringList retestLines() const { return lines_; }
  QString problem() const;
  QString writtenFileName() const { return writtenFileName_; }

  void accept() override;

 private:
  void addSetFromDialog();
  void update();

  QString folder_;
  UserMessages& messages_;
  QStringList lines_;
  TextEncoding encoding_ = TextEncoding::Cp932;
  QString writtenFileName_;
  QTableWidget* sets_ = nullptr;
  LineLabelledEdit* preview_ = nullptr;
  QLabel* problemLabel_ = nullptr;
  QLineEdit* nameBox_ = nullptr;
  QCheckBox* freshBox_ = nullptr;
};

}  // namespace quillet
