#include "job/SheetFindings.h"

#include "data/KanjiDataFile.h"
#include "print/PageFindings.h"

#include <algorithm>
#include <tuple>

namespace quillet {
namespace {

bool isBlank(const QString& line) { return line.trimmed().isEmpty(); }

// Whether two findings speak of the same text on the same page.
bool sameText(const Finding& a, const Finding& b) {
  return a.document == b.document && a.page == b.page && a.line == b.line && a.item == b.item;
}

}  // namespace

Findings exerciseFindings(const Exercise& exercise, const PrintRequest& request) {
  Findings findings;
  // The answers matter wherever they are printed, and to the models drawn from them.
  const bool answersRead = request.answers != AnswerOption::None || (request.models && request.practiceSquares);
  const int lastRead = answersRead ? kLinesPerSheet : kHeaderLines + kQuestionCount;
  for (int n = kHeaderLines + 1; n <= std::min(lastRead, exercise.lineCount()); ++n) {
    if (!isBlank(exercise.line(n))) continue;
    Finding finding;
    finding.kind = Finding::BlankLine;
    finding.line = n;
    finding.item = exerciseLineName(n);
    finding.message = finding.item + QStringLiteral(" の行が空です");
    findings.push_back(finding);
  }
  for (int n = kLinesPerSheet + 1; n <= exercise.lineCount(); ++n) {
    if (isBlank(exercise.line(n))) continue;
    Finding finding;
    finding.kind = Finding::UnusedLines;
    finding.line = n;
    finding.item = exerciseLineName(n);
    finding.message = QStringLiteral("%1 行目から先は印刷されません（1 枚は %2 行までです）").arg(n).arg(kLinesPerSheet);
    findings.push_back(finding);
    break;
  }
  return findings;
}

Findings drawnFindings(const std::vector<Document>& documents, Findings drawn) {
  for (Finding& finding : pageFindings(documents)) {
    const bool known = finding.kind == Finding::TextLeavesPaper &&
                       std::any_of(drawn.begin(), drawn.end(), [&](const Finding& d) { return sameText(d, finding); });
    if (!known) drawn.push_back(std::move(finding));
  }
  std::stable_sort(drawn.begin(), drawn.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.document, a.page) < std::tie(b.document, b.page);
  });
  return drawn;
}

Findings sheetFindings(const Exercise& exercise, const PrintRequest& request, const std::vector<Document>& documents,
                       Findings drawn) {
  Findings findings = exerciseFindings(exercise, request);
  Findings onPages = drawnFindings(documents, std::move(drawn));
  findings.insert(findings.end(), onPages.begin(), onPages.end());
  return findings;
}

}  // namespace quillet
