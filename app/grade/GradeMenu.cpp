/*
 * Builds a submenu of grades from 0 to kLastGrade as exclusive checkable items. Picking an item
 * calls choose. The check then follows gradeChanged, whatever source made the change.
 */
#include "app/grade/GradeMenu.h"

#include "app/grade/GradeChoice.h"
#include "data/GradeTable.h"

#include <QActionGroup>
#include <QMenu>

namespace quillet {

QMenu* addGradeMenu(QMenu* menu, GradeChoice* choice) {
  QMenu* grades = menu->addMenu(QStringLiteral("学年(&Y)"));
  grades->setObjectName(QStringLiteral("gakunenme"));
  // Owned by the submenu; the group makes the checks exclusive.
  auto* group = new QActionGroup(grades);
  QList<QAction*> items;
  for (int grade = 0; grade <= kLastGrade; ++grade) {
    QAction* item = grades->addAction(grade == 0 ? QStringLiteral("なし") : QStringLiteral("%1年").arg(grade));
    item->setObjectName(QStringLiteral("gakunen%1").arg(grade));
    item->setCheckable(true);
    item->setChecked(grade == choice->grade());
    group->addAction(item);
    QObject::connect(item, &QAction::triggered, choice, [choice, grade] { choice->choose(grade); });
    items << item;
  }
  QObject::connect(choice, &GradeChoice::gradeChanged, grades,
                   [items](int grade) { items.value(grade)->setChecked(true); });
  return grades;
}

}  // namespace quillet
