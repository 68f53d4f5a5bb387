#include "data/Shuffle.h"

#include "data/FilePaths.h"
#include "data/KanjiDataFile.h"
#include "data/UniformDraw.h"
#include "data/WorkingCopyPlace.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>

namespace quillet {

QuestionOrder randomQuestionOrder(std::mt19937_64& rng) {
  QuestionOrder order;
  std::iota(order.begin(), order.end(), 0);
  // Fisher-Yates: every one of the 10! orders equally likely.
  for (int i = 9; i > 0; --i) std::swap(order[size_t(i)], order[uniformBelow(rng, std::uint64_t(i) + 1)]);
  return order;
}

QList<QByteArray> reorderedLines(const QList<QByteArray>& lines, const QuestionOrder& order) {
  QList<QByteArray> out = lines.mid(0, kHeaderLines);
  for (int k = 0; k < kQuestionCount; ++k) out.append(lines[kHeaderLines + order[size_t(k)]]);
  for (int k = 0; k < kQuestionCount; ++k)
    out.append(lines[kHeaderLines + kQuestionCount + order[size_t(k)]]);
  return out;
}

ShuffleResult shuffleDataFile(const QString& folder, const QString& fileName, std::mt19937_64& rng) {
  ShuffleResult result;
  // No working copy here means nothing has been loaded in this folder.
  if (!QFileInfo::exists(workingCopyPath(folder))) {
    result.error = QStringLiteral("このフォルダにはデータが読み込まれていません。");
    return result;
  }
  if (fileName.isEmpty()) {
    result.error = QStringLiteral("データのファイルが選ばれていません。");
    return result;
  }
  KanjiDataFile data;
  if (!readKanjiDataFile(fullPath(folder, fileName), &data, &result.error)) return result;
  if (data.lines.size() < kLinesPerSheet) {
    result.error = QStringLiteral("「%1」は %2 行しかありません（%3 行必要です）。")
                       .arg(fileName)
                       .arg(data.lines.size())
                       .arg(kLinesPerSheet);
    return result;
  }
  const KanjiDataFile shuffled{reorderedLines(data.lines, randomQuestionOrder(rng)), data.encoding};
  if (!writeWorkingCopy(folder, shuffled.workingCopyBytes(), &result.error)) return result;
  QFile::remove(fullPath(folder, QString::fromLatin1(kShuffleScratchName)));
  result.displayText = shuffled.displayText();
  result.encoding = shuffled.encoding;
  result.ok = true;
  return result;
}

ShuffleResult shuffleExercise(const Exercise& exercise, std::mt19937_64& rng) {
  ShuffleResult result;
  if (!exercise.isLoaded() || exercise.path().isEmpty()) {
    result.error = QStringLiteral("並べ替える漢字データが読み込まれていません。");
    return result;
  }
  if (exercise.lineCount() < kLinesPerSheet) {
    result.error = QStringLiteral("「%1」は %2 行しかありません（%3 行必要です）。")
                       .arg(exercise.displayName())
                       .arg(exercise.lineCount())
                       .arg(kLinesPerSheet);
    return result;
  }
  const Exercise shuffled = exercise.withLines(reorderedLines(exercise.encodedLines(), randomQuestionOrder(rng)));
  const QString folder = exercise.folder();
  if (!writeWorkingCopy(folder, shuffled.workingCopyBytes(), &result.error)) return result;
  QFile::remove(fullPath(folder, QString::fromLatin1(kShuffleScratchName)));
  result.displayText = shuffled.displayText();
  result.encoding = shuffled.encoding();
  result.exercise = shuffled;
  result.ok = true;
  return result;
}

std::mt19937_64& shuffleGenerator() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(),
                       unsigned(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937_64(seed);
  }();
  return generator;
}

void seedShuffleGenerator(std::uint64_t seed) { shuffleGenerator().seed(seed); }

}  // namespace quillet
