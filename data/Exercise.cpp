#include "data/Exercise.h"

#include "data/FileNameBytes.h"

namespace quillet {

Exercise Exercise::fromDataFile(const KanjiDataFile& data, const QString& path) {
  Exercise exercise;
  exercise.loaded_ = true;
  exercise.encoded_ = data.lines;
  exercise.encoding_ = data.encoding;
  exercise.path_ = path;
  exercise.decode();
  return exercise;
}

Exercise Exercise::fromBytes(QByteArrayView bytes, const QString& path) {
  return fromDataFile(KanjiDataFile::fromBytes(bytes), path);
}

void Exercise::decode() {
  lines_.clear();
  unreadable_.clear();
  lines_.reserve(encoded_.size());
  for (int i = 0; i < encoded_.size(); ++i) lines_ << decodeLine(encoded_[i], encoding_, i + 1, &unreadable_);
}

QString Exercise::displayName() const {
  if (path_.isEmpty()) return QStringLiteral("漢字データ");
  const qsizetype slash = path_.lastIndexOf(QLatin1Char('/'));
  return displayFileName(slash < 0 ? path_ : path_.mid(slash + 1));
}

QString Exercise::folder() const {
  const qsizetype slash = path_.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return {};
  return slash == 0 ? QStringLiteral("/") : path_.left(slash);
}

QString Exercise::displayText() const {
  QString text;
  for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
  return text;
}

QByteArray Exercise::workingCopyBytes() const { return KanjiDataFile{encoded_, encoding_}.workingCopyBytes(); }

Exercise Exercise::withLines(QList<QByteArray> encodedLines) const {
  Exercise changed = *this;
  changed.encoded_ = std::move(encodedLines);
  changed.decode();
  return changed;
}

QString exerciseLineName(int lineNumber) {
  if (lineNumber == 1) return QStringLiteral("タイトル");
  if (lineNumber == 2) return QStringLiteral("日付");
  if (lineNumber == 3) return QStringLiteral("指示");
  if (lineNumber <= kHeaderLines + kQuestionCount)
    return QStringLiteral("問 %1").arg(lineNumber - kHeaderLines);
  if (lineNumber <= kLinesPerSheet)
    return QStringLiteral("答え %1").arg(lineNumber - kHeaderLines - kQuestionCount);
  return QStringLiteral("%1 行目").arg(lineNumber);
}

namespace {

// A name followed by a particle, spaced as the numbers are: "答え 9 と", "指示から".
QString withParticle(const QString& name, const char16_t* particle) {
  const bool endsInNumber = !name.isEmpty() && name.back().isDigit();
  return name + (endsInNumber ? QStringLiteral(" ") : QString()) + QString::fromUtf16(particle);
}

}  // namespace

QString missingLinesMessage(const Exercise& exercise, int linesNeeded) {
  const int first = exercise.lineCount() + 1;
  const QString last = exerciseLineName(linesNeeded);
  QString missing;
  if (first >= linesNeeded)
    missing = withParticle(last, u"の行がありません。");
  else if (first + 1 == linesNeeded)
    missing = withParticle(exerciseLineName(first), u"と") + withParticle(last, u"の行がありません。");
  else
    missing = withParticle(exerciseLineName(first), u"から") + withParticle(last, u"までの行がありません。");
  return QStringLiteral("「%1」は %2 行です。").arg(exercise.displayName()).arg(exercise.lineCount()) + missing;
}

}  // namespace quillet
