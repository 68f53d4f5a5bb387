/*
 * Keeps one grade per top-level window tree and signals each change. A grade stored in the
 * practice options marks the choice as made at construction. Until a choice is made, followHeader
 * lets a loaded set's header set the grade. Every change passes through set, which emits only when
 * the value actually differs.
 */
#include "app/grade/GradeChoice.h"

#include "app/mainwindow/PracticeOptionsMenu.h"
#include "data/GradeTable.h"
#include "sets/GradeCheck.h"

#include <QWidget>

#include <algorithm>

namespace quillet {
namespace {

const QString kGradeKey = QStringLiteral("grade/grade");

}  // namespace

GradeChoice* GradeChoice::of(QWidget* window) {
  QWidget* top = window->window();
  // The data editor is a window of its own over the main window.
  while (top->parentWidget()) top = top->parentWidget()->window();
  if (auto* found = top->findChild<GradeChoice*>(QString(), Qt::FindDirectChildrenOnly)) return found;
  return new GradeChoice(top);
}

GradeChoice::GradeChoice(QObject* parent) : QObject(parent) {
  const QSettings store = practiceOptionsStore();
  if (store.contains(kGradeKey)) {
    chosen_ = true;
    // Clamped to 0..kLastGrade; a stored value that is not a number reads as 0.
    grade_ = std::clamp(store.value(kGradeKey).toInt(), 0, kLastGrade);
  }
}

void GradeChoice::choose(int grade) {
  chosen_ = true;
  QSettings store = practiceOptionsStore();
  store.setValue(kGradeKey, grade);
  // Written out at once rather than when the store is destroyed.
  store.sync();
  set(grade);
}

void GradeChoice::followHeader(const QStringList& firstLines) {
  // Once chosen, headers are ignored in this run and, through the stored key, in later runs too.
  if (!chosen_) set(gradeFromHeader(firstLines));
}

void GradeChoice::set(int grade) {
  if (grade == grade_) return;
  grade_ = grade;
  Q_EMIT gradeChanged(grade);
}

}  // namespace quillet
