#pragma once
// The print side's view of the working copy: its lines, handed out in order.

#include "data/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

namespace quillet {

// Thrown when a sheet needs a line that the working copy does not have.
class MissingLineError : public std::runtime_error {
 public:
  explicit MissingLineError(int lineNumber)
      : std::runtime_error("漢字データに " + std::to_string(lineNumber) + " 行目がありません。"),
        lineNumber_(lineNumber) {}
  int lineNumber() const { return lineNumber_; }

 private:
  int lineNumber_;
};

class WorkingCopyReader {
 public:
  explicit WorkingCopyReader(QByteArray bytes);

  // Opens "quil.da1" in the folder. Returns false (and says why) when it is
  // missing or unreadable.
  static bool open(const QString& folder, WorkingCopyReader* reader, QString* error);

  // The next line, decoded (unreadable places shown as the geta mark). Throws MissingLineError past the end.
  QString nextLine();
  // Starts again from the first line (a second pass for the answer copy).
  void rewind() { next_ = 0; }
  int linesRead() const { return next_; }
  int lineCount() const { return int(lines_.size()); }

 private:
  QList<QByteArray> lines_;
  TextEncoding encoding_ = TextEncoding::Cp932;
  int next_ = 0;
};

}  // namespace quillet
