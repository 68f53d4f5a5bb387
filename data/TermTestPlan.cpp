#include "data/TermTestPlan.h"

#include "data/AtomicFile.h"
#include "data/FileNameBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace quillet {
namespace {

constexpr qint64 kMaxPlanBytes = 64 * 1024;

QString badNumbersMessage(const QString& path, const QString& list) {
  return QStringLiteral("「%1」の問題の番号「%2」が読めません（例: テスト.dat:1-5 や テスト.dat:3,7）。")
      .arg(displayFileName(path), list);
}

bool isListCharacter(QChar c) { return c.isDigit() || c == u',' || c == u'、' || c == u'-' || c == u'〜'; }

// "3" or "1-5" appended to items; false when it is neither.
bool appendNumbers(const QString& part, QList<int>* items) {
  const QStringList ends = part.split(QRegularExpression(QStringLiteral("[-〜]")));
  bool firstOk = false, lastOk = false;
  const int first = ends.front().toInt(&firstOk);
  const int last = ends.back().toInt(&lastOk);
  if (ends.size() > 2 || !firstOk || !lastOk || last < first) return false;
  for (int n = first; n <= last; ++n) *items << n;
  return true;
}

QString relativeTo(const QString& folder, const QString& path) {
  const QString relative = QDir(folder).relativeFilePath(QFileInfo(path).absoluteFilePath());
  return relative.startsWith(QStringLiteral("../")) ? path : relative;
}

QString resolvedIn(const QString& folder, const QString& path) {
  return QFileInfo(path).isAbsolute() ? path : QDir(folder).filePath(path);
}

}  // namespace

std::optional<TermTestSource> parseTermTestSource(const QString& argument, QString* error) {
  const qsizetype colon = argument.lastIndexOf(u':');
  const QString list = colon > 0 ? argument.mid(colon + 1) : QString();
  TermTestSource source;
  // A colon followed by something that is no list of numbers is part of the name.
  const bool hasList = !list.isEmpty() && std::all_of(list.begin(), list.end(), isListCharacter);
  if (!hasList) {
    if (colon > 0 && (list.isEmpty() || list.front().isDigit())) {
      *error = badNumbersMessage(argument.left(colon), list);
      return std::nullopt;
    }
    source.path = argument;
    return source;
  }
  source.path = argument.left(colon);
  for (const QString& part : list.split(QRegularExpression(QStringLiteral("[,、]")))) {
    if (!appendNumbers(part, &source.items)) {
      *error = badNumbersMessage(source.path, list);
      return std::nullopt;
    }
  }
  return source;
}

QString termTestSourceText(const TermTestSource& source) {
  QStringList parts;
  for (qsizetype i = 0; i < source.items.size();) {
    qsizetype end = i;
    while (end + 1 < source.items.size() && source.items[end + 1] == source.items[end] + 1) ++end;
    parts << (end > i ? QStringLiteral("%1-%2").arg(source.items[i]).arg(source.items[end])
                      : QString::number(source.items[i]));
    i = end + 1;
  }
  return parts.isEmpty() ? source.path : source.path + QLatin1Char(':') + parts.join(QLatin1Char(','));
}

bool isTermTestPlanFile(const QString& path) {
  return path.endsWith(QString::fromLatin1(kTermTestPlanSuffix), Qt::CaseInsensitive);
}

QByteArray termTestPlanBytes(const TermTestPlan& plan, const QString& planFolder) {
  // The title is one line, whatever the teacher typed; its own spacing stays.
  QString title = plan.title;
  title.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
  QString text = title.trimmed() + QLatin1Char('\n');
  for (const TermTestSource& source : plan.sources)
    text += termTestSourceText({relativeTo(planFolder, source.path), source.items}) + QLatin1Char('\n');
  for (const QString& option : plan.options) text += option + QLatin1Char('\n');
  return text.toUtf8();
}

bool readTermTestPlan(const QString& path, TermTestPlan* plan, QString* error) {
  QByteArray bytes;
  if (!readSmallFile(path, kMaxPlanBytes, &bytes, error)) return false;
  const QString shown = displayFileName(path);
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  if (text.contains(QChar::ReplacementCharacter)) {
    *error = QStringLiteral("「%1」はまとめテストの計画（UTF-8 のテキスト）ではありません。").arg(shown);
    return false;
  }
  const QString folder = QFileInfo(path).absolutePath();
  TermTestPlan read;
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (i == 0) {
      read.title = line;
    } else if (line.startsWith(QStringLiteral("--"))) {
      read.options << line;
    } else if (!line.isEmpty()) {
      QString reason;
      std::optional<TermTestSource> source = parseTermTestSource(line, &reason);
      if (!source) {
        *error = QStringLiteral("「%1」の %2 行目: %3").arg(shown).arg(i + 1).arg(reason);
        return false;
      }
      source->path = resolvedIn(folder, source->path);
      read.sources.push_back(*source);
    }
  }
  if (read.sources.empty()) {
    *error = QStringLiteral("「%1」にはデータのファイルが書かれていません。").arg(shown);
    return false;
  }
  *plan = std::move(read);
  return true;
}

bool saveTermTestPlan(const QString& path, const TermTestPlan& plan, QString* error) {
  return writeFileAtomically(path, termTestPlanBytes(plan, QFileInfo(path).absolutePath()), error);
}

}  // namespace quillet
