#include "data/DataSave.h"

#include "data/FilePaths.h"

namespace quillet {
namespace {

bool endsLine(QChar c) {
  // A text box keeps its own separators for a line break typed with Shift,
  // or pasted from elsewhere; on disk they are all line ends.
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text with every line followed by CR LF.
QString withCrLfLines(QStringView text) {
  QString out;
  out.reserve(text.size() + text.size() / 8 + 2);
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype start = i;
    while (i < text.size() && !endsLine(text[i])) ++i;
    out += text.mid(start, i - start);
    out += QLatin1String("\r\n");
    if (i < text.size()) {
      // CR LF is one line end, not two.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      ++i;
    }
  }
  return out;
}

UnencodableCharacter describeCharacter(QStringView text, qsizetype index) {
  UnencodableCharacter c;
  const bool pair = text[index].isHighSurrogate() && index + 1 < text.size() &&
                    text[index + 1].isLowSurrogate();
  c.character = text.mid(index, pair ? 2 : 1).toString();
  c.codePoint = pair ? QChar::surrogateToUcs4(text[index], text[index + 1]) : text[index].unicode();
  c.line = 1;
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < index; ++i) {
    if (text[i] == u'\n') {
      ++c.line;
      lineStart = i + 1;
    }
  }
  // Count characters, not UTF-16 units, so the column matches what the user sees.
  c.column = 1;
  for (qsizetype i = lineStart; i < index; ++i) {
    if (!(text[i].isLowSurrogate() && i > lineStart && text[i - 1].isHighSurrogate())) ++c.column;
  }
  return c;
}

// The editor asks before every save, so a file there may be replaced.
SetOutput dataSaveOutput(const QString& folder, const QString& fileName) {
  SetOutput output;
  output.path = fullPath(folder, fileName);
  output.existing = ExistingSet::Replace;
  return output;
}

}  // namespace

SetOutputPlan dataSaveTarget(const QString& folder, const QString& fileName) {
  return planSetOutput(dataSaveOutput(folder, fileName));
}

std::optional<QByteArray> editorTextBytes(QStringView text, UnencodableCharacter* problem,
                                          TextEncoding encoding) {
  const QString lines = withCrLfLines(text);
  qsizetype bad = -1;
  std::optional<QByteArray> bytes = encodeText(lines, encoding, &bad);
  if (!bytes) {
    if (problem) *problem = describeCharacter(lines, bad);
    return bytes;
  }
  return byteOrderMark(encoding) + *bytes;
}

QString unencodableCharacterMessage(const UnencodableCharacter& problem) {
  // Invisible characters (spaces of other scripts, control characters) are
  // named by their code so the user can find them.
  const bool visible = QChar::isPrint(problem.codePoint) && !QChar::isSpace(problem.codePoint);
  const QString code = QStringLiteral("U+%1").arg(uint(problem.codePoint), 4, 16, QLatin1Char('0')).toUpper();
  const QString what = visible ? QStringLiteral("「%1」（%2）").arg(problem.character, code) : code;
  return QStringLiteral("%1 行目 %2 文字目の文字 %3 は、漢字データのファイル（Shift_JIS）に保存できません。"
                        "別の文字に直してから保存して下さい。ファイルは保存されていません。")
      .arg(problem.line)
      .arg(problem.column)
      .arg(what);
}

SaveResult saveDataFile(const QString& folder, const QString& fileName, QStringView text,
                        TextEncoding encoding) {
  SaveResult result;
  std::optional<QByteArray> bytes = editorTextBytes(text, &result.unencodable, encoding);
  if (!bytes) {
    result.status = SaveStatus::Unencodable;
    result.error = unencodableCharacterMessage(result.unencodable);
    return result;
  }
  if (fileName.isEmpty()) {
    result.error = QStringLiteral("ファイル名がありません。");
    return result;
  }
  if (!writeSetFile(dataSaveOutput(folder, fileName), *bytes, &result.error)) return result;
  result.status = SaveStatus::Saved;
  return result;
}

}  // namespace quillet
