/*
 * Ties the grade choice to a text box in three ways: a highlighter, optional header-following, and
 * a furigana command. The command suggests ruby for the whole text, has a prompt confirm it, and
 * rewrites the affected lines in one edit block. Reading sources open lazily on first use and are
 * shared by every box in the run. unlearnedKanjiNote counts the same marks for a status line.
 */
#include "app/grade/GradeMarks.h"

#include "app/grade/GradeChoice.h"
#include "app/grade/GradeHighlighter.h"
#include "app/ui/UserMessages.h"
#include "sets/GradeCheck.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

namespace quillet {
namespace {

// Reading KANJIDIC2 takes about a second: once per run, on first use. A
// failure is not kept, so that installing the package helps at once.
const ReadingSources* sharedReadingSources(QString* error) {
  static std::unique_ptr<ReadingSources> sources;
  if (!sources) sources = ReadingSources::open(error);
  return sources.get();
}

QStringList headerOf(const QPlainTextEdit* box) {
  QStringList lines;
  // Only the first two blocks are handed over as the header.
  for (QTextBlock block = box->document()->firstBlock(); block.isValid() && lines.size() < 2; block = block.next())
    lines << block.text();
  return lines;
}

}  // namespace

void addGradeMarks(QPlainTextEdit* box, bool followHeader) {
  GradeChoice* choice = GradeChoice::of(box);
  // Parented to the document, so the highlighter lives as long as the document does.
  new GradeHighlighter(box->document(), choice);
  if (followHeader)
    QObject::connect(box, &QPlainTextEdit::textChanged, choice, [box, choice] { choice->followHeader(headerOf(box)); });
}

void addFuriganaCommand(QPlainTextEdit* box, UserMessages& messages, FuriganaPrompt prompt) {
  auto* command = new QAction(QStringLiteral("ふりがなを付ける(&F)"), box);
  command->setObjectName(QStringLiteral("furiganaCommand"));
  box->addAction(command);
  // messages is captured by reference and must outlive the box.
  QObject::connect(command, &QAction::triggered, box, [box, &messages, prompt] {
    const int grade = GradeChoice::of(box)->grade();
    if (grade == 0) {
      messages.tell(box->window(), QStringLiteral("ｵﾌﾟｼｮﾝ → 学年 で、漢字を習った学年を選んでください。"),
                    MessageIcon::Information);
      return;
    }
    QString error;
    const ReadingSources* sources = sharedReadingSources(&error);
    if (!sources) {
      messages.tell(box->window(), QStringLiteral("ふりがなの候補を出せません。"), MessageIcon::Warning, QString(),
                    error);
      return;
    }
    QStringList lines;
    // Block order here is the numbering findBlockByNumber uses when writing back.
    for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next()) lines << block.text();
    std::vector<FuriganaRow> rows;
    const auto proposalsOfLines = proposeRubyForSet(lines, grade, *sources);
    for (int line = 0; line < lines.size(); ++line)
      for (const RubyProposal& proposal : proposalsOfLines[size_t(line)]) rows.push_back({line, proposal, true});
    if (rows.empty()) {
      messages.tell(box->window(), QStringLiteral("%1 年までに習わない漢字で、ルビのないものはありません。").arg(grade),
                    MessageIcon::Information);
      return;
    }
    // The prompt may edit or untick rows; a false return leaves the text untouched.
    if (!prompt(box->window(), rows)) return;

    QTextCursor cursor(box->document());
    // All rewrites form one edit block, so a single undo removes them together.
    cursor.beginEditBlock();
    for (int line = 0; line < lines.size(); ++line) {
      std::vector<RubyProposal> chosen;
      for (const FuriganaRow& row : rows)
        if (row.line == line && row.use) chosen.push_back(row.proposal);
      if (chosen.empty()) continue;
      // The rewrite starts from the copy of the line taken before the prompt.
      const QString rewritten = withProposedRuby(lines[line], chosen);
      const QTextBlock block = box->document()->findBlockByNumber(line);
      cursor.setPosition(block.position());
      // block.length() counts the block's separator, so the - 1 selects only the line's text and
      // the break stays.
      cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
      cursor.insertText(rewritten);
    }
    cursor.endEditBlock();
  });
}

QString unlearnedKanjiNote(const QString& text, int grade) {
  if (grade == 0) return {};
  size_t count = 0;
  // \r\n is tried first so it counts as one break rather than two.
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
    count += unlearnedKanjiWithoutRuby(line, grade).size();
  return count == 0 ? QString() : QStringLiteral("未習の漢字 %1 字").arg(count);
}

}  // namespace quillet
