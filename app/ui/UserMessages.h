#pragma once
// Message boxes as the windows use them. Behind an interface so that tests
// can answer questions and read messages without a modal box blocking them.

#include <QString>

class QWidget;

namespace quillet {

enum class MessageIcon { None, Information, Warning, Critical, Question };

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // A message with only an OK button. An empty title shows the program's
  // name; detail, when given, is shown under the message in smaller type.
  virtual void tell(QWidget* parent, const QString& text, MessageIcon icon,
                    const QString& title = QString(), const QString& detail = QString()) = 0;
  // A question with Yes and No buttons; true on Yes.
  virtual bool ask(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) = 0;
};

// Real message boxes (QMessageBox), with Japanese button captions.
class QtUserMessages : public UserMessages {
 public:
  // The title of boxes that are given none.
  explicit QtUserMessages(QString programTitle = QStringLiteral("クイレット"))
      : programTitle_(std::move(programTitle)) {}
  void tell(QWidget* parent, const QString& text, MessageIcon icon, const QString& title,
            const QString& detail) override;
  bool ask(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;

 private:
  QString programTitle_;
};

}  // namespace quillet
