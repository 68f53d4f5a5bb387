#include "cli/FindingMessages.h"

#include "data/FileNameBytes.h"

namespace quillet {

QStringList findingMessages(const QString& dataFile, const Findings& findings) {
  QStringList messages;
  const QString file = displayFileName(dataFile);
  for (const Finding& finding : findings) {
    if (finding.line > 0)
      messages << QStringLiteral("「%1」%2 行目: %3").arg(file).arg(finding.line).arg(finding.message);
    else
      messages << QStringLiteral("「%1」: %2").arg(file, finding.message);
  }
  return messages;
}

QString strictStopMessage(const QString& dataFile, int findingCount) {
  return QStringLiteral("「%1」の用紙に %2 件の問題があるため、何も書き出しませんでした（--strict）。")
      .arg(displayFileName(dataFile))
      .arg(findingCount);
}

}  // namespace quillet
