#include "print/PageFindings.h"

#include "print/FontResolver.h"
#include "print/PageRenderer.h"
#include "print/ShapingFont.h"
#include "print/TextMarkLayout.h"
#include "print/TextOverflow.h"
#include "print/VerticalLayout.h"
#include "print/VerticalRuns.h"

#include <QChar>

#include <algorithm>

namespace quillet {
namespace {

// Enough of a line for any paper; the layout stops there.
constexpr size_t kMostCodePoints = 400;

// A finding about a text; message completes its subject ("問 3 が…"), or
// with about set, its name ("問 3 の…").
Finding onPage(Finding::Kind kind, const TextOp& op, int document, int page, const QString& what,
               bool about = false) {
  Finding finding;
  finding.kind = kind;
  finding.line = op.line;
  finding.item = findingItem(op.line, op.text);
  finding.message = (about ? finding.item + QStringLiteral(" の") : findingSubject(finding.item)) + what;
  finding.document = document;
  finding.page = page;
  return finding;
}

// The ruby of a text as it is drawn, where its base characters stand.
std::vector<TextOp> rubyOf(const TextOp& op) {
  std::vector<TextOp> ruby;
  if (op.marks.empty()) return ruby;
  const double em = pointsToMm(op.font.sizePt);
  if (!(em > 0)) return ruby;
  const ColumnLayout layout =
      layOutColumn(op.text, FontChain::forName(op.font.name, op.font.bold), kMostCodePoints * kEmUnits, op.pitch);
  std::vector<CharExtent> extents;
  for (const CodePointExtent& extent : layout.extents)
    extents.push_back({extent.start * em / kEmUnits, extent.end * em / kEmUnits});
  for (DrawOp& mark : markOps(op, extents, kPenDotsPerInch))
    if (auto* text = std::get_if<TextOp>(&mark)) ruby.push_back(std::move(*text));
  return ruby;
}

// Whether a rule or a box edge of the page runs through a ruby's band
// (less the thin margin its kana leave at the edges of their squares):
// ruby has no room of its own and lands on a frame that comes close to the
// column beside it (the answer boxes of template 5, for one).
bool crossedByALine(const TextOp& ruby, const Page& page, Paper paper) {
  const double em = pointsToMm(ruby.font.sizePt);
  const QRectF extent = textExtentMm(ruby, paper);
  if (extent.isEmpty()) return false;
  const QRectF ink = extent.adjusted(0.1 * em, 0.1 * em, -0.1 * em, -0.1 * em);
  const auto across = [&](double y, double x1, double x2) {
    return y > ink.top() && y < ink.bottom() && std::max(x1, x2) > ink.left() && std::min(x1, x2) < ink.right();
  };
  const auto along = [&](double x, double y1, double y2) {
    return x > ink.left() && x < ink.right() && std::max(y1, y2) > ink.top() && std::min(y1, y2) < ink.bottom();
  };
  for (const DrawOp& drawn : page.ops) {
    const auto* line = std::get_if<LineOp>(&drawn);
    if (!line) continue;
    if (line->box) {
      if (across(line->y1, line->x1, line->x2) || across(line->y2, line->x1, line->x2) ||
          along(line->x1, line->y1, line->y2) || along(line->x2, line->y1, line->y2))
        return true;
    } else if (line->y1 == line->y2 ? across(line->y1, line->x1, line->x2)
                                    : line->x1 == line->x2 && along(line->x1, line->y1, line->y2)) {
      return true;
    }
  }
  return false;
}

QString quoted(const std::u32string& characters) {
  QStringList each;
  for (char32_t c : characters) each << QString::fromUcs4(&c, 1);
  return QStringLiteral("「%1」").arg(each.join(QStringLiteral("」「")));
}

}  // namespace

std::u32string charactersWithoutGlyph(const TextOp& op) {
  std::u32string missing;
  const FontChain& fonts = FontChain::forName(op.font.name, op.font.bold);
  if (!fonts.primary()) return missing;
  for (char32_t c : printableCodePoints(op.text, kMostCodePoints)) {
    if (attachesToPrevious(c) || QChar::isSpace(c) || missing.find(c) != std::u32string::npos) continue;
    const ShapingFont* font = fonts.fontFor(c);
    if (!font || !font->hasGlyph(c)) missing += c;
  }
  return missing;
}

Findings pageFindings(const std::vector<Document>& documents) {
  Findings findings;
  for (size_t d = 0; d < documents.size(); ++d) {
    const Document& document = documents[d];
    for (size_t p = 0; p < document.pages.size(); ++p) {
      for (const DrawOp& drawn : document.pages[p].ops) {
        const auto* op = std::get_if<TextOp>(&drawn);
        if (!op) continue;
        if (textLeavesPage(*op, document.paper)) {
          Finding finding = onPage(Finding::TextLeavesPaper, *op, int(d), int(p), QStringLiteral("用紙からはみ出しています"));
          finding.area = textExtentMm(*op, document.paper);
          findings.push_back(finding);
        }
        for (const TextOp& ruby : rubyOf(*op)) {
          const bool offPaper = textLeavesPage(ruby, document.paper);
          if (!offPaper && !crossedByALine(ruby, document.pages[p], document.paper)) continue;
          Finding finding = onPage(offPaper ? Finding::RubyLeavesPaper : Finding::RubyCrossesLine, *op, int(d), int(p),
                                   QStringLiteral("ふりがな「%1」が%2").arg(ruby.text, offPaper ? QStringLiteral("用紙からはみ出しています")
                                                                                  : QStringLiteral("線に重なっています")),
                                   true);
          finding.area = textExtentMm(ruby, document.paper);
          findings.push_back(finding);
        }
        if (const std::u32string missing = charactersWithoutGlyph(*op); !missing.empty()) {
          Finding finding = onPage(Finding::MissingGlyph, *op, int(d), int(p),
                                   QStringLiteral("%1はどのフォントにもなく、〓で印刷されます").arg(quoted(missing)),
                                   true);
          finding.area = textExtentMm(*op, document.paper);
          findings.push_back(finding);
        }
      }
    }
  }
  return findings;
}

}  // namespace quillet
