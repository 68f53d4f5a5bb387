#pragma once
// The options that shape the sheets of a job, by the names quillet-print
// gives them (--template 3, --practice-squares, ...): the command line and
// the server's POST /api/sheets both read them here, so one job asked either
// way is the same request and gives the same documents.

#include "data/Exercise.h"
#include "job/ComposeSheets.h"
#include "job/PrintRequest.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <random>

namespace quillet {

struct SheetOptions {
  PrintRequest request;
  QString fontName;  // as if chosen with the font command
  bool shuffle = false;
  std::optional<std::uint64_t> seed;  // makes the shuffle repeatable
};

// The long names, without "--", of the options that shape sheets and take no
// value (practice-squares, ...), and of those that take one (template, ...).
const QStringList& sheetFlagNames();
const QStringList& sheetValueOptionNames();

// Applies "--name" (a flag: value is ignored) or "--name value". False, with
// a message naming the option and the values it takes, for a value it does
// not take or a name that is not one of the above.
bool applySheetOption(const QString& name, const QString& value, SheetOptions* options, QString* error);

// The whole number text stands for when it lies in [low, high]; false otherwise.
bool parseIntInRange(const QString& text, int low, int high, int* value);

// "オプション --template に「12」は指定できません。指定できる値: …"
QString optionValueMessage(const QString& option, const QString& value, const QString& allowed);

// A shuffle of a set without its 23 lines, naming the set.
QString shuffleNeedsLinesMessage(const QString& shownName, int lineCount);

// The request with the font as the font command would set it.
PrintRequest sheetPrintRequest(const SheetOptions& options);

// The job of one set with these options, as quillet-print runs it: the
// questions shuffled when asked (drawing from rng), the font as the font
// command would set it, then composeSheets. shownName names the set in a
// refusal. On a refusal the result is not ok and its message says why.
ComposedSheets composeWithOptions(const Exercise& exercise, const SheetOptions& options, std::mt19937_64& rng,
                                  const QString& shownName);

}  // namespace quillet
