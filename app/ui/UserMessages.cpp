/*
 * Maps the program's icon choice onto QMessageBox icons and shows modal boxes: tell with a single
 * OK button, and ask with Yes and No captioned in Japanese. Both use the program title when the
 * title given is empty, and neither returns until the box is closed.
 */
#include "app/ui/UserMessages.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace quillet {
namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    // None, and any value outside the enum, end up as NoIcon.
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtUserMessages::tell(QWidget* parent, const QString& text, MessageIcon icon,
                          const QString& title, const QString& detail) {
  QMessageBox box(boxIcon(icon), title.isEmpty() ? programTitle_ : title, text, QMessageBox::Ok,
                  parent);
  if (!detail.isEmpty()) box.setInformativeText(detail);
  box.exec();
}

bool QtUserMessages::ask(QWidget* parent, const QString& text, const QString& title,
                         MessageIcon icon) {
  QMessageBox box(boxIcon(icon), title.isEmpty() ? programTitle_ : title, text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
  box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
  // Yes is the default button, so pressing Enter answers yes.
  box.setDefaultButton(QMessageBox::Yes);
  // exec returns the button that closed the box, so any ending other than Yes counts as No.
  return box.exec() == QMessageBox::Yes;
}

}  // namespace quillet
