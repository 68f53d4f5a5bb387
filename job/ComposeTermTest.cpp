#include "job/ComposeTermTest.h"

#include "data/GradeTable.h"
#include "job/SheetFindings.h"
#include "layouts/ExerciseItems.h"
#include "layouts/Sheet.h"
#include "layouts/TermTestSheet.h"
#include "layouts/TextMarks.h"
#include "print/JapaneseFonts.h"

#include <algorithm>

namespace quillet {
namespace {

// Pages of each variant in each document: front and back of the test; front
// and back of the key, then the answer list.
constexpr int kTestPages = 2;
constexpr int kAnswerPages = 3;

QString variantLabel(int variant, int variants) {
  if (variants <= 1) return {};
  return QString(QChar(char16_t(u'Ａ' + variant)));
}

std::vector<TermTestPaper> variantPapers(const std::vector<TermTestItem>& items, int grade,
                                         const TermTestRequest& request) {
  const std::vector<int> points = termTestPoints(int(items.size()));
  std::vector<TermTestPaper> papers;
  for (int v = 0; v < request.variants; ++v) {
    TermTestPaper paper;
    paper.title = request.title.trimmed().isEmpty() ? defaultTermTestTitle() : request.title.trimmed();
    paper.variantLabel = variantLabel(v, request.variants);
    paper.grade = grade;
    paper.passMark = request.passMark;
    const std::vector<int> order = termTestVariantOrder(int(items.size()), v, request);
    for (size_t k = 0; k < order.size(); ++k) {
      const TermTestItem& item = items[size_t(order[k])];
      paper.entries.push_back({int(k) + 1, points[k], item.question, item.answer});
    }
    papers.push_back(std::move(paper));
  }
  return papers;
}

void beginPage(PrintSurface& surface, const TermTestRequest& request, bool first) {
  if (!first) surface.NewPage();
  surface.ScaleMode = 6;
  SelectPrintFont(surface, request.print.chosenFontName);
}

void drawDocuments(const std::vector<TermTestPaper>& papers, const TermTestRequest& request, PrintSurface& surface) {
  setUpPrinter(surface, request.print);
  surface.paper = request.print.paper;
  surface.title = textWithoutMarks(papers.front().title);
  Sheet sheet(surface, request.print.paper, nullptr);
  bool first = true;
  for (const TermTestPaper& paper : papers)
    for (const TermTestSide side : {TermTestSide::Front, TermTestSide::Back}) {
      beginPage(surface, request, std::exchange(first, false));
      drawTermTestSide(sheet, paper, side, false);
    }
  surface.EndDoc();
  first = true;
  for (const TermTestPaper& paper : papers) {
    for (const TermTestSide side : {TermTestSide::Front, TermTestSide::Back}) {
      beginPage(surface, request, std::exchange(first, false));
      drawTermTestSide(sheet, paper, side, true);
    }
    beginPage(surface, request, false);
    drawTermTestAnswerList(sheet, paper);
  }
  surface.EndDoc();
}

// A finding about an item's text names the item: its number on that page's
// variant and where it came from.
void nameItems(Findings* findings, const std::vector<TermTestPaper>& papers, const std::vector<TermTestItem>& items,
               const TermTestRequest& request) {
  for (Finding& finding : *findings) {
    const int number = finding.line - kTermTestLineBase;
    if (number < 1 || finding.page < 0) continue;
    const int variant = finding.page / (finding.document == 0 ? kTestPages : kAnswerPages);
    if (variant >= int(papers.size())) continue;
    const std::vector<int> order = termTestVariantOrder(int(items.size()), variant, request);
    const TermTestItem& item = items[size_t(order[size_t(number - 1)])];
    const QString oldSubject = findingSubject(finding.item);
    const QString rest = finding.message.startsWith(oldSubject) ? finding.message.mid(oldSubject.size()) : finding.message;
    finding.item = QStringLiteral("%1%2 番（「%3」の問 %4）")
                       .arg(papers[size_t(variant)].variantLabel).arg(number).arg(item.source).arg(item.number);
    finding.message = findingSubject(finding.item) + rest;
    finding.line = 0;
  }
}

// Blank questions and answers of the chosen items: they print as empty columns.
Findings blankItems(const std::vector<TermTestItem>& items) {
  Findings findings;
  for (const TermTestItem& item : items)
    for (const bool question : {true, false}) {
      if (!(question ? item.question : item.answer).trimmed().isEmpty()) continue;
      Finding finding;
      finding.kind = Finding::BlankLine;
      finding.item = QStringLiteral("「%1」の%2 %3").arg(item.source, question ? QStringLiteral("問") : QStringLiteral("答え")).arg(item.number);
      finding.message = finding.item + QStringLiteral(" の行が空です");
      findings.push_back(finding);
    }
  return findings;
}

}  // namespace

QString defaultTermTestTitle() { return QStringLiteral("まとめテスト"); }

int termTestGrade(const std::vector<ChosenSet>& sets) {
  if (sets.empty()) return 0;
  const Exercise& first = sets.front().exercise;
  if (const int grade = gradeFromHeader({first.line(1), first.line(2)})) return grade;
  // A header that does not say ("一ねん　がつ　にち"): the grade of the kanji the
  // set tests, the highest of them: the answers' kanji of writing items, the
  // asked words of reading items.
  const ExerciseItems kinds = exerciseItems(first.lines());
  int grade = 0;
  for (size_t k = 0; k < kinds.items.size(); ++k) {
    const ExerciseItem& item = kinds.items[k];
    const QString tested =
        item.kind == ItemKind::Reading ? item.word : first.line(kHeaderLines + int(kinds.items.size() + k) + 1);
    for (const char32_t c : textWithoutMarks(tested).toUcs4())
      if (const std::optional<int> of = gradeOf(c)) grade = std::max(grade, *of);
  }
  return grade;
}

std::vector<int> termTestVariantOrder(int count, int variant, const TermTestRequest& request) {
  if (!request.seed && request.variants <= 1) return termTestOrder(count, std::nullopt);
  return termTestOrder(count, request.seed.value_or(1) + std::uint64_t(variant));
}

ComposedSheets composeTermTest(const std::vector<ChosenSet>& sets, const TermTestRequest& request) {
  ComposedSheets result;
  if (request.variants < 1 || request.variants > kTermTestMostVariants) {
    result.message = QStringLiteral("まとめテストの種類の数は 1〜%1 です。").arg(kTermTestMostVariants);
    return result;
  }
  if (request.passMark && (*request.passMark < 1 || *request.passMark > kTermTestTotalPoints)) {
    result.message = QStringLiteral("合格点は 1〜%1 点です。").arg(kTermTestTotalPoints);
    return result;
  }
  const std::optional<std::vector<TermTestItem>> items = gatherTermTestItems(sets, &result.message);
  if (!items) return result;
  if (!canSetJapanese(QString::fromUtf8(kDefaultPrintFont))) {
    result.message = noJapaneseFontMessage();
    return result;
  }
  const std::vector<TermTestPaper> papers = variantPapers(*items, termTestGrade(sets), request);
  PrintSurface surface;
  try {
    drawDocuments(papers, request, surface);
  } catch (const std::exception& e) {
    result.message = QString::fromStdString(e.what());
    return result;
  }
  result.documents = surface.takeDocuments();
  Findings drawn = drawnFindings(result.documents, surface.takeFindings());
  nameItems(&drawn, papers, *items, request);
  result.findings = blankItems(*items);
  result.findings.insert(result.findings.end(), drawn.begin(), drawn.end());
  result.ok = true;
  return result;
}

}  // namespace quillet
