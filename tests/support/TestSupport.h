#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillet::test {

// How long a test waits for an event before it gives up: far longer than
// any event takes on a loaded machine, so that it only ends a hang. A test
// waits for the event itself, never for a time it hopes is enough.
inline constexpr int kHangGuardMs = 60000;

// A realistic 23-line exercise file in code page 932 with CR LF ends.
QByteArray sampleExerciseBytes();
// Lines "L1".."Ln" (ASCII), CR LF ends.
QByteArray numberedLines(int count);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

}  // namespace quillet::test

#include "print/Document.h"

#include <vector>

namespace quillet::test {

std::vector<TextOp> textsOf(const Page& page);
std::vector<LineOp> linesOf(const Page& page);
// The first text op with exactly this text, or nullptr.
const TextOp* findText(const Page& page, const QString& text);
// Every recorded value of every document, page and operation, at full
// precision, one operation a line: two jobs that draw the same give the same
// text, and a difference shows where it is.
QString recordedOps(const std::vector<Document>& documents);

}  // namespace quillet::test

namespace quillet::test {

// A small tmpfs mounted for one test, to run a disk full. Mounting needs
// root; available() is false elsewhere, with the reason in skipReason().
class SmallDisk {
 public:
  explicit SmallDisk(int kibibytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return mounted_; }
  QString skipReason() const { return reason_; }
  QString path() const { return path_; }
  // Fills the disk up with a file of padding, leaving at most `leave` bytes.
  void fill(qint64 leave = 0);
  // Remounts it read-only: no file in it can be created, changed or removed.
  bool makeReadOnly();

 private:
  QString path_;
  QString reason_;
  bool mounted_ = false;
};

}  // namespace quillet::test
