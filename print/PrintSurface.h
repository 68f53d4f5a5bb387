#pragma once
// The printer as every part of the program draws on it: a document of
// portrait pages in millimetres, with texts, lines and boxes, and state that
// persists across pages and documents. Finished documents are kept as data
// until the print job hands them to an output.

#include "print/Document.h"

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
  QRgb ForeColor = kBlack;
  int Copies = 1;
  int Orientation = 1;

  QString DeviceName() const { return deviceName_; }
  void setDeviceName(const QString& name) { deviceName_ = name; }

  // The paper the documents are meant for (for outputs that choose the paper
  // themselves, such as a PDF file).
  Paper paper = Paper::B5;

  // Height of one line of text: the em size, no extra leading.
  double lineHeight() const { return FontSize * 25.4 / 72.0; }

  // Draws text at (CurrentX, CurrentY), then ends the line (CurrentY += h).
  // An empty text draws nothing and only ends the line.
  void Print(const QString& text);
  // The same for a text with ruby or side lines on parts of it.
  void Print(const QString& text, std::vector<TextMark> marks);
  void Line(double x1, double y1, double x2, double y2, QRgb color);
  void Box(double x1, double y1, double x2, double y2, QRgb color);
  void NewPage();
  // Ends the page and the document. Does nothing when nothing has been drawn
  // since the previous EndDoc.
  void EndDoc();

  // Documents ended since the last take or discard.
  std::vector<Document> takeDocuments();
  // Drops the finished documents and the page in progress (a failed job).
  void discard();
  bool hasOpenDocument() const { return open_; }

 private:
  Page& currentPage();
  FontAttributes currentFont() const;

  QString deviceName_;
  bool open_ = false;
  Document current_;
  std::vector<Document> finished_;
};

}  // namespace quillet
