#pragma once
// What quillet-print says to its user, in Japanese: option errors naming the
// allowed values, and the failures and warnings of a run, each naming the
// file or option concerned.

#include <QString>
#include <QStringList>

namespace quillet {

QString optionNeedsValueMessage(const QString& option);
QString optionValueMessage(const QString& option, const QString& value, const QString& allowed);
QString unknownOptionMessage(const QString& option);
QString dataFileCountMessage(int given);
QString outputMissingMessage();

// A data file that ended before the line a sheet needed. The file's three
// header lines and ten questions make the sheet; its last ten lines are the
// answers, so the message says which of them the user is missing.
QString missingLinesMessage(const QString& dataFile, int lineCount, int missingLine);

// --shuffle on a file without its 23 lines.
QString shuffleNeedsLinesMessage(const QString& dataFile, int lineCount);

// --font NAME when NAME is not installed: which font prints instead (empty
// when the font is installed).
QString fontStandInWarning(const QString& fontName, const QStringList& installedFallbacks);

}  // namespace quillet
