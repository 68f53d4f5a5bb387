#pragma once
// The findings of a job as quillet-print writes them on standard error: one
// line each, with the file and the line of the set it comes from.

#include "print/Findings.h"

#include <QString>
#include <QStringList>

namespace quillet {

// 「k.dat」4 行目: 問 1 が解答欄に重なっています
QStringList findingMessages(const QString& dataFile, const Findings& findings);

// Why --strict stopped the job.
QString strictStopMessage(const QString& dataFile, int findingCount);

}  // namespace quillet
