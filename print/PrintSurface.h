#pragma once
// The printer as every part of the program draws on it: a document of
// portrait pages in millimetres, with texts, lines and boxes, and state that
// persists across pages and documents. Finished documents are kept as data
// until the print job hands them to an output.

#include "print/Document.h"
#include "print/Findings.h"

#include <QString>

#include <vector>

namespace quillet {

class PrintSurface {
 public:
  // State, under the printer object's member names. Every member keeps its
  // value until it is set again; NewPage and EndDoc reset none of them.
  int ScaleMode = 6;  // 6 = millimetres, the only mode in use
  // A printer starts with its own (horizontal) default font, never an empty
  // name; the font rule relies on that to choose the vertical default.
  QString FontName = QStringLiteral("IPAGothic");
  double FontSize = 12;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontStrikethru = false;
  bool FontUnderline = false;
  double CurrentX = 0;
  double CurrentY = 0;
  int DrawWidth = 1;
  int DrawStyle = kSolid;
  Rgb ForeColor = kBlack;
  // The exercise line the texts printed now come from; 0 for the sheet's
  // own texts. Findings about a text name that line.
  int DataLine = 0;
  int Copies = 1;
  int Orientation = 1;

  QString DeviceName() const { return deviceName_; }
  void setDeviceName(const QString& name) { deviceName_ = name; }

  // The paper the documents are meant for (for outputs that choose the paper
  // themselves, such as a PDF file).
  Paper paper = Paper::B5;
  // The title the documents carry (a PDF's metadata, a print job's name).
  QString title;

  // Height of one line of text: the em size, no extra leading.
  double lineHeight() const { return pointsToMm(FontSize); }

  // Draws text at (CurrentX, CurrentY), then ends the line (CurrentY += h).
  // An empty text draws nothing and only ends the line.
  void Print(const QString& text);
  // The same for a text with ruby or side lines on parts of it, its glyphs
  // set at a pitch below 1 when condensed into its place.
  void Print(const QString& text, std::vector<TextMark> marks, double pitch = 1);
  void Line(double x1, double y1, double x2, double y2, Rgb color);
  void Box(double x1, double y1, double x2, double y2, Rgb color);
  void NewPage();
  // Ends the page and the document. Does nothing when nothing has been drawn
  // since the previous EndDoc.
  void EndDoc();

  // Documents ended since the last take or discard.
  std::vector<Document> takeDocuments();
  // Drops the finished documents and the page in progress (a failed job).
  void discard();
  bool hasOpenDocument() const { return open_; }

  // The settings of the next text drawn.
  FontAttributes currentFont() const;

  // Something wrong with what is being drawn; it is placed on the page in
  // progress (the next page of the next document when none is open).
  void report(Finding finding);
  Findings takeFindings();

 private:
  Page& currentPage();

  QString deviceName_;
  bool open_ = false;
  Document current_;
  std::vector<Document> finished_;
  Findings findings_;
};

}  // namespace quillet
