#pragma once
// The drawing context of every layout script: the print surface, the paper
// scale and the exercise's lines, read in order. Scripts state base millimetres and base
// points of the B5 layout; Sheet multiplies each by PaperScale on the way to
// the surface. Pen widths are passed on unscaled.

#include "data/ExerciseReader.h"
#include "layouts/ExerciseItems.h"
#include "layouts/PracticeAids.h"
#include "print/Document.h"
#include "print/Paper.h"
#include "print/PrintSurface.h"

#include <QString>

namespace quillet {

// The place a text may take along its column: up to endX (base
// millimetres), just before a rule, a box or another text. clash says what
// happens when the text cannot be made to fit: "解答欄に重なっています".
struct TextRoom {
  double endX = 0;
  QString clash;
};

// A text stops this far before a rule or box in its way, so that it never
// touches one even where the pen is heavy.
inline constexpr double kTextClearance = 1;

// The room of a text that must stop before what starts at obstacleX.
inline TextRoom roomBefore(double obstacleX, const char* clash) {
  return TextRoom{obstacleX - kTextClearance, QString::fromUtf8(clash)};
}

class Sheet {
 public:
  Sheet(PrintSurface& surface, Paper paper, ExerciseReader* reader)
      : surface_(surface), s_(paperScale(paper)), reader_(reader) {}

  double s() const { return s_; }
  PrintSurface& surface() { return surface_; }

  // FontSize = f (base points).
  void size(double f) { surface_.FontSize = f * s_; }
  // Text T at (x, y): CurrentX, CurrentY, then Print with its line end.
  void text(const QString& t, double x, double y) {
    at(x, y);
    surface_.Print(t);
  }
  void text(const QString& t, double x, double y, double f) {
    size(f);
    text(t, x, y);
  }
  // The same within a room: condensed when too long for it.
  void text(const QString& t, double x, double y, double f, const TextRoom& room) {
    size(f);
    at(x, y);
    printInRoom(t, {}, room, 0);
  }
  // Data line at (x, y): the next line of the exercise, printed as a text.
  void dataLine(double x, double y) {
    at(x, y);
    printDataLine();
  }
  void dataLine(double x, double y, double f) {
    size(f);
    dataLine(x, y);
  }
  // The same within a room: condensed when too long for it (print/ColumnFit.h).
  void dataLine(double x, double y, const TextRoom& room) {
    at(x, y);
    printDataLine(&room);
  }
  void dataLine(double x, double y, double f, const TextRoom& room) {
    size(f);
    dataLine(x, y, room);
  }
  void at(double x, double y) {
    surface_.CurrentX = x * s_;
    surface_.CurrentY = y * s_;
  }
  void atX(double x) { surface_.CurrentX = x * s_; }
  void atY(double y) { surface_.CurrentY = y * s_; }
  void print(const QString& t) { surface_.Print(t); }

  QString readLine();
  // Prints the next line of the exercise at the current position, with
  // the ruby and side lines written in it; within room when one is given.
  void printDataLine(const TextRoom* room = nullptr);
  // Prints a text that is not the next line (a word taken from a question,
  // say) at the current position within room; a finding about it names
  // exercise line `line`.
  void printInRoom(const QString& text, std::vector<TextMark> marks, const TextRoom& room, int line);

  // Guide lines and models for the practice squares; none unless set.
  const PracticeAids& practiceAids() const { return aids_ ? *aids_ : kNoAids; }
  void setPracticeAids(const PracticeAids* aids) { aids_ = aids; }

  // Which way each item goes on the extra sheets; all writing unless set.
  const ExerciseItems& items() const { return items_ ? *items_ : kAllWriting; }
  void setItems(const ExerciseItems* items) { items_ = items; }

  void penWidth(int w) { surface_.DrawWidth = w; }
  void penStyle(PenStyle style) { surface_.DrawStyle = style; }
  void color(Rgb c) { surface_.ForeColor = c; }

  void line(double x1, double y1, double x2, double y2, Rgb c = kBlack) {
    surface_.Line(x1 * s_, y1 * s_, x2 * s_, y2 * s_, c);
  }
  void box(double x1, double y1, double x2, double y2, Rgb c = kBlack) {
    surface_.Box(x1 * s_, y1 * s_, x2 * s_, y2 * s_, c);
  }

 private:
  void printFitted(const QString& text, std::vector<TextMark> marks, const TextRoom& room);

  PrintSurface& surface_;
  double s_;
  ExerciseReader* reader_;
  const PracticeAids* aids_ = nullptr;
  static inline const PracticeAids kNoAids{};
  const ExerciseItems* items_ = nullptr;
  static inline const ExerciseItems kAllWriting{};
};

// N(k) for k = 0..9: "①" .. "⑩".
QString circledNumber(int k);

}  // namespace quillet
