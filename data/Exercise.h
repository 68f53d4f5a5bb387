#pragma once
// One exercise set in hand: the lines of one file, decoded once, with where
// they came from. The main window and the command line each hold theirs;
// every print, preview and saved PDF is composed from it, never from a file
// read again, so what the window shows is what prints.

#include "data/KanjiDataFile.h"
#include "data/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillet {

class Exercise {
 public:
  // Nothing loaded.
  Exercise() = default;

  // The lines of a file as read; path keeps its bytes (data/FileNameBytes.h)
  // and is empty for a text that exists only in memory.
  static Exercise fromDataFile(const KanjiDataFile& data, const QString& path = {});
  // Bytes in any of the encodings an exercise file may come in.
  static Exercise fromBytes(QByteArrayView bytes, const QString& path = {});

  bool isLoaded() const { return loaded_; }

  // Decoded lines, unreadable places shown as the geta mark.
  const QStringList& lines() const { return lines_; }
  int lineCount() const { return int(lines_.size()); }
  // Line n (1-based); empty past the end.
  QString line(int n) const { return n >= 1 && n <= lineCount() ? lines_[n - 1] : QString(); }

  // The lines' bytes in the file's own encoding, as they were read.
  const QList<QByteArray>& encodedLines() const { return encoded_; }
  TextEncoding encoding() const { return encoding_; }
  const QString& path() const { return path_; }
  // The file's name as the user knows it (for messages), or "漢字データ"
  // for a text that has no file.
  QString displayName() const;
  // The folder of the file, or empty.
  QString folder() const;
  // Places that could not be read, by line and column.
  const QList<UnreadablePlace>& unreadablePlaces() const { return unreadable_; }

  // Every line followed by CR LF: what the main window shows.
  QString displayText() const;
  // The bytes of the working copy "quil.da1" written beside the data.
  QByteArray workingCopyBytes() const;
  // The same set with its lines replaced (a shuffle), encoding and source kept.
  Exercise withLines(QList<QByteArray> encodedLines) const;

 private:
  void decode();

  bool loaded_ = false;
  QList<QByteArray> encoded_;
  QStringList lines_;
  TextEncoding encoding_ = TextEncoding::Cp932;
  QString path_;
  QList<UnreadablePlace> unreadable_;
};

// What line n of a set is, in the set's own terms: "タイトル", "日付",
// "指示", "問 3", "答え 3" (lines past 23 are "24 行目").
QString exerciseLineName(int lineNumber);

// A set that ends before the line a sheet needs: which lines are missing
// and what they are, e.g. 「3年漢字.dat」は 21 行です。答え 9 と答え 10 の行がありません。
QString missingLinesMessage(const Exercise& exercise, int linesNeeded);

}  // namespace quillet
