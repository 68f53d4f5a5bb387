#pragma once
// Ruby and side lines from the data editor: the selection in its text box
// wrapped in the notation the printed sheets understand.

#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

namespace quillet {

QString withRuby(const QString& base, const QString& reading);  // ｜base《reading》
QString withSideLine(const QString& text);                      // ［＃傍線］text［＃傍線終わり］

// Asks for the reading of the selected text; an empty answer or a cancel
// leaves the text as it is.
using ReadingPrompt = std::function<QString(QWidget* owner, const QString& selection)>;
QString askReadingInDialog(QWidget* owner, const QString& selection);

// Adds "ルビを振る(&R)…" (Ctrl+R) and "傍線を引く(&L)" (Ctrl+L) to the text
// box, in its context menu below the usual editing items. They act on a
// selection within one line and do nothing otherwise.
void addMarkupCommands(QPlainTextEdit* box, ReadingPrompt askReading);

}  // namespace quillet
