#pragma once
// The grade whose unlearned kanji the windows mark: chosen in ｵﾌﾟｼｮﾝ → 学年
// and remembered between runs; until the teacher chooses one, the grade the
// loaded set's header names (三年, ３年), or none.

#include <QObject>
#include <QStringList>

class QWidget;

namespace quillet {

class GradeChoice : public QObject {
  Q_OBJECT

 public:
  // The one of window's top-level window, made there on first use: the main
  // window, its data editor and their previews share it.
  static GradeChoice* of(QWidget* window);

  explicit GradeChoice(QObject* parent = nullptr);

  int grade() const { return grade_; }  // 0: none
  bool chosen() const { return chosen_; }

  // The teacher's choice (0: なし), remembered from now on.
  void choose(int grade);
  // A set was loaded: until the teacher chooses, its header names the grade.
  void followHeader(const QStringList& firstLines);

 Q_SIGNALS:
  void gradeChanged(int grade);

 private:
  void set(int grade);

  int grade_ = 0;
  bool chosen_ = false;
};

}  // namespace quillet
