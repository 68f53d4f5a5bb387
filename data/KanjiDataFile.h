#pragma once
// An exercise file: a title, two more header lines, ten questions and ten
// answers, one per line, in code page 932, UTF-8 or UTF-16 (see TextEncoding.h).

#include "data/TextEncoding.h"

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
  QList<QByteArray> lines;  // raw bytes in the file's encoding, line ends and byte order mark removed
  TextEncoding encoding = TextEncoding::Cp932;

  // Every line decoded and followed by CR LF: what the main window shows.
  // Unreadable places are shown as the geta mark and, when places is given,
  // listed there.
  QString displayText(QList<UnreadablePlace>* places = nullptr) const;
  // The byte order mark, every line followed by CR LF, then one more CR LF,
  // all in the file's encoding: the working copy's bytes.
  QByteArray workingCopyBytes() const;

  static KanjiDataFile fromBytes(QByteArrayView bytes);
};

// Reads an exercise file. Refuses a missing file, a folder, a file over
// kMaxDataFileBytes and a file with NUL bytes (not text, unless UTF-16), with a message.
bool readKanjiDataFile(const QString& path, KanjiDataFile* file, QString* error);

}  // namespace quillet
