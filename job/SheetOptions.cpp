#include "job/SheetOptions.h"

#include "data/Shuffle.h"
#include "job/PrinterFontChoice.h"
#include "job/TemplateCatalogue.h"

namespace quillet {
bool parseIntInRange(const QString& text, int low, int high, int* value) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < low || v > high) return false;
  *value = v;
  return true;
}

const QStringList& sheetFlagNames() {
  static const QStringList names = {QStringLiteral("practice-squares"), QStringLiteral("guide-lines"),
                                    QStringLiteral("models"),           QStringLiteral("filled-answers"),
                                    QStringLiteral("box-numbers"),      QStringLiteral("shuffle")};
  return names;
}

const QStringList& sheetValueOptionNames() {
  static const QStringList names = {QStringLiteral("template"), QStringLiteral("paper"), QStringLiteral("answers"),
                                    QStringLiteral("font"), QStringLiteral("seed")};
  return names;
}

QString optionValueMessage(const QString& option, const QString& value, const QString& allowed) {
  return QStringLiteral("オプション %1 に「%2」は指定できません。指定できる値: %3")
      .arg(option, value, allowed);
}

bool applySheetOption(const QString& name, const QString& value, SheetOptions* options, QString* error) {
  const QString option = QStringLiteral("--") + name;
  auto refuse = [&](const QString& allowed) {
    *error = optionValueMessage(option, value, allowed);
    return false;
  };
  PrintRequest& request = options->request;
  if (name == QLatin1String("practice-squares")) request.practiceSquares = true;
  else if (name == QLatin1String("guide-lines")) request.guideLines = true;
  else if (name == QLatin1String("models")) request.models = true;
  else if (name == QLatin1String("filled-answers")) request.filledAnswers = true;
  else if (name == QLatin1String("box-numbers")) request.boxNumbers = true;
  else if (name == QLatin1String("shuffle")) options->shuffle = true;
  else if (name == QLatin1String("template")) {
    if (!parseIntInRange(value, 0, templateCount() - 1, &request.templateIndex))
      return refuse(QStringLiteral("0 から %1 の数").arg(templateCount() - 1));
  } else if (name == QLatin1String("paper")) {
    const std::optional<Paper> paper = paperFromName(value);
    if (!paper) return refuse(QStringLiteral("A4, A5, B5, B6, B4, A3"));
    request.paper = *paper;
  } else if (name == QLatin1String("answers")) {
    if (value == QLatin1String("none")) request.answers = AnswerOption::None;
    else if (value == QLatin1String("print")) request.answers = AnswerOption::Print;
    else if (value == QLatin1String("reading-test")) request.answers = AnswerOption::ReadingTest;
    else if (value == QLatin1String("read-write")) request.answers = AnswerOption::ReadWrite;
    else return refuse(QStringLiteral("none, print, reading-test, read-write"));
  } else if (name == QLatin1String("seed")) {
    bool ok = false;
    const qulonglong seed = value.toULongLong(&ok);
    if (!ok) return refuse(QStringLiteral("0 以上の整数"));
    options->seed = seed;
  } else if (name == QLatin1String("font")) {
    options->fontName = value;
  } else {
    *error = QStringLiteral("「%1」というオプションはありません。").arg(option);
    return false;
  }
  return true;
}

QString shuffleNeedsLinesMessage(const QString& shownName, int lineCount) {
  return QStringLiteral("「%1」は%2行です。並べ替えるには%3行が必要です。")
      .arg(shownName)
      .arg(lineCount)
      .arg(kLinesPerSheet);
}

PrintRequest sheetPrintRequest(const SheetOptions& options) {
  PrintRequest request = options.request;
  if (!options.fontName.isEmpty()) {
    // What the font command does: the printer and the dialog hold the same name.
    request.printerFont.name = printerFontNameFor(options.fontName);
    request.chosenFontName = request.printerFont.name;
  }
  return request;
}

ComposedSheets composeWithOptions(const Exercise& exercise, const SheetOptions& options, std::mt19937_64& rng,
                                  const QString& shownName) {
  Exercise set = exercise;
  if (options.shuffle) {
    if (set.lineCount() < kLinesPerSheet) {
      ComposedSheets refused;
      refused.message = shuffleNeedsLinesMessage(shownName, set.lineCount());
      return refused;
    }
    set = set.withLines(reorderedLines(set.encodedLines(), randomQuestionOrder(rng)));
  }
  return composeSheets(set, sheetPrintRequest(options));
}

}  // namespace quillet
