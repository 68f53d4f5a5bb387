#include "print/Findings.h"

#include "data/Exercise.h"

namespace quillet {

QString findingSubject(const QString& item) {
  return item + (!item.isEmpty() && item.back().isDigit() ? QStringLiteral(" が") : QStringLiteral("が"));
}

QString findingItem(int line, const QString& text) {
  if (line > 0) return exerciseLineName(line);
  constexpr qsizetype kQuoted = 12;
  return QStringLiteral("「%1」").arg(text.size() > kQuoted ? text.left(kQuoted) + QStringLiteral("…") : text);
}

QString findingsSummary(const Findings& findings) {
  if (findings.empty()) return {};
  QString summary = findings.front().message;
  if (findings.size() > 1) summary += QStringLiteral("（ほか %1 件）").arg(findings.size() - 1);
  return summary;
}

}  // namespace quillet
