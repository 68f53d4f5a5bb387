#pragma once
// What quillet-print says to its user, in Japanese: option errors naming the
// allowed values, and the failures and warnings of a run, each naming the
// file or option concerned.

#include "job/SheetOptions.h"  // optionValueMessage, shuffleNeedsLinesMessage

#include <QString>
#include <QStringList>

namespace quillet {

QString optionNeedsValueMessage(const QString& option);
QString unknownOptionMessage(const QString& option);
QString dataFileCountMessage(int given);
QString outputMissingMessage();

// --font NAME when NAME is not installed: which font prints instead (empty
// when the font is installed).
QString fontStandInWarning(const QString& fontName, const QStringList& installedFallbacks);
// --font named the stroke-order font, which draws the models only.
QString strokeOrderFontWarning(const QString& fontName, const QString& printedIn);

}  // namespace quillet
