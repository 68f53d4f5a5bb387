/*
 * Wraps a selection that lies within one line of a plain text box in ruby or side-line notation,
 * and attaches the two commands that do it to the box. Both commands test the selection with
 * singleLineSelection and write the result with replaceSelection. The ruby command first asks for
 * a reading through the ReadingPrompt it was given, so askReadingInDialog can be swapped out. The
 * box's context menu is rebuilt on each request. It enables the commands only for a usable
 * selection and re-enables them when it hides.
 */
#include "app/editor/MarkupCommands.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace quillet {
namespace {

// The selection, when there is one within a single line.
bool singleLineSelection(const QPlainTextEdit* box, QString* text) {
  const QTextCursor cursor = box->textCursor();
  if (!cursor.hasSelection()) return false;
  *text = cursor.selectedText();
  // selectedText reports a break between blocks as U+2029 and a soft break as U+2028, so either
  // one means the selection spans lines.
  return !text->contains(QChar::ParagraphSeparator) && !text->contains(QChar::LineSeparator);
}

void replaceSelection(QPlainTextEdit* box, const QString& replacement) {
  QTextCursor cursor = box->textCursor();
  // Inserting over a selection replaces it and leaves the cursor after the new text. Setting the
  // cursor back moves the box's caret past the markup.
  cursor.insertText(replacement);
  box->setTextCursor(cursor);
}

}  // namespace

QString withRuby(const QString& base, const QString& reading) {
  // withRuby("漢字", "かんじ") gives ｜漢字《かんじ》.
  return QStringLiteral("｜") + base + QStringLiteral("《") + reading + QStringLiteral("》");
}

QString withSideLine(const QString& text) {
  return QStringLiteral("［＃傍線］") + text + QStringLiteral("［＃傍線終わり］");
}

QString askReadingInDialog(QWidget* owner, const QString& selection) {
  // A cancel returns an empty string, which the ruby command treats like an empty answer.
  return QInputDialog::getText(owner, QStringLiteral("ルビを振る"),
                               QStringLiteral("「%1」の読みを入力して下さい。").arg(selection));
}

void addMarkupCommands(QPlainTextEdit* box, ReadingPrompt askReading) {
  auto* ruby = new QAction(QStringLiteral("ルビを振る(&R)…"), box);
  ruby->setObjectName(QStringLiteral("rubyCommand"));
  ruby->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  // The shortcut fires only while the box itself has focus.
  ruby->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(ruby, &QAction::triggered, box, [box, askReading] {
    QString selection;
    if (!singleLineSelection(box, &selection)) return;
    const QString reading = askReading(box->window(), selection);
    // An empty reading leaves the selection as it was.
    if (!reading.isEmpty()) replaceSelection(box, withRuby(selection, reading));
  });

  auto* sideLine = new QAction(QStringLiteral("傍線を引く(&L)"), box);
  sideLine->setObjectName(QStringLiteral("sideLineCommand"));
  sideLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  sideLine->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(sideLine, &QAction::triggered, box, [box] {
    QString selection;
    if (singleLineSelection(box, &selection)) replaceSelection(box, withSideLine(selection));
  });

  box->addAction(ruby);
  box->addAction(sideLine);
  // A custom policy lets the standard menu be built afresh and extended on each request.
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(box, &QWidget::customContextMenuRequested, box, [box, ruby, sideLine](const QPoint& at) {
    QString selection;
    const bool usable = singleLineSelection(box, &selection);
    ruby->setEnabled(usable);
    sideLine->setEnabled(usable);
    QMenu* menu = box->createStandardContextMenu(at);
    menu->addSeparator();
    menu->addAction(ruby);
    menu->addAction(sideLine);
    // Other commands given to the box (the editor's preview) come last.
    bool separated = false;
    // Actions added to the box elsewhere, such as the furigana command, follow after a single
    // separator.
    for (QAction* other : box->actions()) {
      if (other == ruby || other == sideLine) continue;
      if (!separated) menu->addSeparator();
      separated = true;
      menu->addAction(other);
    }
    // popup returns at once, and the menu deletes itself when closed, so nothing here keeps it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(box->viewport()->mapToGlobal(at));
    // Shortcuts stay available whatever the menu last showed.
    QObject::connect(menu, &QMenu::aboutToHide, box, [ruby, sideLine] {
      ruby->setEnabled(true);
      sideLine->setEnabled(true);
    });
  });
}

}  // namespace quillet
