#pragma once
// An exercise file: a title, two more header lines, ten questions and ten
// answers, one per line, in code page 932.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillet {

// An exercise file is a few hundred bytes; anything past this is the wrong
// file, and reading it would only stall the program.
inline constexpr qint64 kMaxDataFileBytes = 1 << 20;

inline constexpr int kHeaderLines = 3;
inline constexpr int kQuestionCount = 10;
inline constexpr int kLinesPerSheet = kHeaderLines + 2 * kQuestionCount;  // 23

struct KanjiDataFile {
  QList<QByteArray> lines;  // raw CP932 bytes, line ends removed

  // Every line decoded and followed by CR LF: what the main window shows.
  QString displayText() const;
  // Every line followed by CR LF, then one more CR LF: the working copy's bytes.
  QByteArray workingCopyBytes() const;

  static KanjiDataFile fromBytes(QByteArrayView bytes);
};

// Reads an exercise file. Refuses a missing file, a folder, a file over
// kMaxDataFileBytes and a file with NUL bytes (not text), with a message.
bool readKanjiDataFile(const QString& path, KanjiDataFile* file, QString* error);

}  // namespace quillet
