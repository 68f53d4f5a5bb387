#pragma once
// Pages as PNG images: for the projector, a class app or a page on the web.
// A sheet of vertical text is read turned a quarter clockwise (upright
// tategaki), so that is how a page comes unless it is asked for as printed.

#include "data/JobFiles.h"
#include "print/Document.h"
#include "print/PrintOutput.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillet {

inline constexpr int kDefaultPngDpi = 150;
// Below this a page is unreadable; above it one A4 page is a raster of
// 140 MB before it is compressed.
inline constexpr int kMinPngDpi = 30;
inline constexpr int kMaxPngDpi = 600;

// One page as PNG bytes, on white, at dotsPerInch, turned as read unless
// asPrinted. Empty when cairo fails.
QByteArray renderPagePng(const Page& page, Paper paper, int dotsPerInch, bool asPrinted);

// The file of the n-th page (1-based) of a job written to path:
// "OUT.png" -> "OUT-p1.png", "OUT" -> "OUT-p1.png".
QString numberedPngPath(const QString& path, int pageNumber);

// Writes every page of every document of a job, in order, each to its own
// PNG file, all or none (see JobFiles.h for how each path is written). An
// existing file at a page's path is replaced only when it is a PNG image.
class PngFileOutput : public PrintOutput {
 public:
  PngFileOutput(QString path, int dotsPerInch, bool asPrinted);
  bool deliver(const std::vector<Document>& documents, QString* error) override;
  QStringList writtenFiles() const { return written_; }
  JobFileWriter& writer() { return writer_; }

 private:
  QString path_;
  int dotsPerInch_;
  bool asPrinted_;
  QStringList written_;
  JobFileWriter writer_;
};

}  // namespace quillet
