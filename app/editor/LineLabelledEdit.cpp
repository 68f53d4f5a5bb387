/*
 * Draws a painted margin at the left of a plain-text editor that labels each line by setLineName.
 * The margin is a child widget whose paintEvent calls back into the editor's paintMargin. The
 * editor keeps the margin over the viewport margin on resize and font change, and scrolls or
 * repaints it from updateRequest. labels() is rebuilt from the current text on every call.
 * paintMargin draws the lines the text has beside their blocks, then stacks the missing ones,
 * struck through, below the text.
 */
#include "app/editor/LineLabelledEdit.h"

#include "app/editor/SetLineNames.h"
#include "data/KanjiDataFile.h"

#include <QPainter>
#include <QTextBlock>

namespace quillet {

// A bare child widget whose only job is to hand its paint events to the editor, which as a friend
// may call paintMargin.
class LineLabelMarginWidget : public QWidget {
 public:
  explicit LineLabelMarginWidget(LineLabelledEdit* edit) : QWidget(edit), edit_(edit) {
    setObjectName(QStringLiteral("lineLabels"));
  }

 protected:
  void paintEvent(QPaintEvent* event) override { edit_->paintMargin(event); }

 private:
  LineLabelledEdit* edit_;
};

namespace {

// Small enough that タイトル fits a narrow margin, large enough to read.
QFont labelFont(const QFont& textFont) {
  QFont font = textFont;
  // The pixel size is fixed while the family follows the text font, so marginWidth changes only
  // with the font family.
  font.setPixelSize(9);
  return font;
}

const QColor kMarkedInk(192, 0, 0);
const QColor kMarkedBackground(255, 220, 220);

}  // namespace

LineLabelledEdit::LineLabelledEdit(QWidget* parent) : QPlainTextEdit(parent) {
  margin_ = new LineLabelMarginWidget(this);
  setViewportMargins(marginWidth(), 0, 0, 0);
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    // A scroll moves the margin's existing pixels by dy; any other update repaints only the band
    // the viewport repainted.
    if (dy != 0)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  // A new or removed block changes which labels count as missing, so the whole margin is
  // repainted.
  connect(this, &QPlainTextEdit::blockCountChanged, margin_, qOverload<>(&QWidget::update));
}

int LineLabelledEdit::marginWidth() const {
  // The 4 pixels of slack pair with paintMargin's width - 2, leaving a gap on the right of the
  // labels.
  return QFontMetrics(labelFont(font())).horizontalAdvance(QStringLiteral("タイトル")) + 4;
}

std::vector<LineLabelledEdit::Label> LineLabelledEdit::labels() const {
  std::vector<Label> labels;
  // An empty text still counts as one line, because editorLines("") keeps its single empty entry.
  const int count = int(editorLines(toPlainText()).size());
  for (int line = 1; line <= std::max(count, kLinesPerSheet); ++line) {
    const bool missing = line > count;
    const bool past = line > kLinesPerSheet;
    labels.push_back({line, setLineName(line), missing || past, missing});
  }
  return labels;
}

void LineLabelledEdit::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  // The margin's width follows the text's font.
  if (event->type() == QEvent::FontChange) {
    setViewportMargins(marginWidth(), 0, 0, 0);
    placeMargin();
  }
}

void LineLabelledEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  placeMargin();
}

void LineLabelledEdit::placeMargin() {
  const QRect inside = contentsRect();
  margin_->setGeometry(inside.left(), inside.top(), marginWidth(), inside.height());
}

void LineLabelledEdit::paintMargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  painter.setFont(labelFont(font()));
  const std::vector<Label> all = labels();
  const int width = margin_->width() - 2;
  auto draw = [&](const Label& label, int top, int height) {
    if (label.marked) painter.fillRect(0, top, width + 2, height, kMarkedBackground);
    painter.setPen(label.marked ? kMarkedInk : palette().color(QPalette::PlaceholderText));
    QFont font = painter.font();
    font.setStrikeOut(label.missing);
    painter.setFont(font);
    painter.drawText(QRect(0, top, width, height), Qt::AlignRight | Qt::AlignVCenter, label.text);
  };
  // The lines there are, beside their text…
  QTextBlock block = firstVisibleBlock();
  // The margin spans the same vertical range as the viewport, so a block's viewport y serves as
  // its margin y.
  int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
  // Seeds the row height for missing labels in case the loop visits no block.
  int lineHeight = int(blockBoundingRect(block).height());
  int bottom = top;
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = int(blockBoundingRect(block).height());
    const size_t index = size_t(block.blockNumber());
    // The empty block after the last line break is no line of the set.
    const bool trailingBreak = !block.next().isValid() && block.text().isEmpty() && block.blockNumber() > 0;
    if (!trailingBreak && index < all.size() && !all[index].missing) draw(all[index], top, height);
    // After a trailing empty block, bottom stays at that block's top, so the first missing label
    // takes its place.
    bottom = trailingBreak ? top : top + height;
    lineHeight = height;
    top += height;
    block = block.next();
  }
  // …and below them, struck through, the lines the set still lacks.
  for (const Label& label : all)
    if (label.missing && bottom <= event->rect().bottom()) {
      draw(label, bottom, lineHeight);
      bottom += lineHeight;
    }
}

}  // namespace quillet
