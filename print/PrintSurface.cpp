#include "print/PrintSurface.h"

#include "print/TextOverflow.h"

#include <algorithm>

namespace quillet {

Page& PrintSurface::currentPage() {
  if (!open_) {
    current_ = Document{};
    current_.pages.emplace_back();
    open_ = true;
  }
  return current_.pages.back();
}

FontAttributes PrintSurface::currentFont() const {
  return FontAttributes{FontName, FontSize, FontBold, FontItalic, FontStrikethru, FontUnderline};
}

void PrintSurface::Print(const QString& text) { Print(text, {}); }

void PrintSurface::Print(const QString& text, std::vector<TextMark> marks, double pitch) {
  if (!text.isEmpty()) {
    const bool ruby = std::any_of(marks.begin(), marks.end(), [](const TextMark& m) { return m.kind == TextMark::Ruby; });
    currentPage().ops.emplace_back(TextOp{CurrentX, CurrentY, text, currentFont(), ForeColor, std::move(marks), pitch,
                                          DataLine, ruby ? printableAreaMm(paper).right() : TextOp{}.rubyEnd});
  }
  CurrentY += lineHeight();
}

void PrintSurface::Line(double x1, double y1, double x2, double y2, Rgb color) {
  currentPage().ops.emplace_back(LineOp{x1, y1, x2, y2, color, DrawWidth, DrawStyle, false});
}

void PrintSurface::Box(double x1, double y1, double x2, double y2, Rgb color) {
  currentPage().ops.emplace_back(LineOp{x1, y1, x2, y2, color, DrawWidth, DrawStyle, true});
}

void PrintSurface::NewPage() {
  currentPage();  // a page break is itself output: it opens a document if none is open
  current_.pages.emplace_back();
}

void PrintSurface::EndDoc() {
  if (!open_) return;
  current_.copies = Copies;
  current_.orientation = Orientation;
  current_.paper = paper;
  current_.title = title;
  finished_.push_back(std::move(current_));
  current_ = Document{};
  open_ = false;
}

std::vector<Document> PrintSurface::takeDocuments() {
  std::vector<Document> out;
  out.swap(finished_);
  return out;
}

void PrintSurface::report(Finding finding) {
  finding.document = int(finished_.size());
  finding.page = open_ ? int(current_.pages.size()) - 1 : 0;
  findings_.push_back(std::move(finding));
}

Findings PrintSurface::takeFindings() {
  Findings out;
  out.swap(findings_);
  return out;
}

void PrintSurface::discard() {
  finished_.clear();
  findings_.clear();
  current_ = Document{};
  open_ = false;
}

}  // namespace quillet
