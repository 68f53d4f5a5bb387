#pragma once
// ﾌｧｲﾙ → 新しい漢字データ: the teacher picks a grade and kanji from that
// grade's grid (those the folder's sets already use are marked), sets the mix
// of reading and writing items, sees the set drawn, draws again with もう一度
// until it suits, and writes it as a new file in the folder.

#include <QDialog>
#include <QSet>

#include <cstdint>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace quillet {

class LineLabelledEdit;
class UserMessages;

class NewSetDialog : public QDialog {
  Q_OBJECT

 public:
  NewSetDialog(const QString& folder, int grade, UserMessages& messages, QWidget* parent = nullptr);

  // The commands, as the controls start them.
  void setGrade(int grade);
  bool toggleKanji(QChar kanji);  // false when the grid has no such kanji
  void setReadingItems(int count);
  // Of the writing items, how many test okurigana.
  void setOkuriganaItems(int count);
  void drawAgain();

  QString chosenKanji() const;
  QStringList drawnLines() const { return lines_; }
  QString notes() const;
  QToolButton* kanjiButton(QChar kanji) const;
  // The file written, once the dialog was accepted.
  QString writtenFileName() const { return writtenFileName_; }

  void accept() override;

 private:
  void buildGrid();
  void draw();

  QString folder_;
  UserMessages& messages_;
  QSet<char32_t> usedInFolder_;
  std::uint64_t seed_ = 0;
  QStringList lines_;
  QString writtenFileName_;

  QComboBox* gradeBox_ = nullptr;
  QWidget* grid_ = nullptr;
  QGridLayout* gridLayout_ = nullptr;
  QList<QToolButton*> kanjiButtons_;
  QSpinBox* readingBox_ = nullptr;
  QSpinBox* okuriganaBox_ = nullptr;
  QLabel* writingLabel_ = nullptr;
  LineLabelledEdit* preview_ = nullptr;
  QLabel* notesLabel_ = nullptr;
  QLineEdit* nameBox_ = nullptr;
};

}  // namespace quillet
