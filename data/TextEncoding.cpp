#include "data/TextEncoding.h"

#include "data/Cp932.h"
#include "data/Utf8Sequence.h"

namespace quillet {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
const QByteArray kUtf16BeBom("\xFE\xFF", 2);

bool isUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// What the bytes say about UTF-8: how many sequences of two or more bytes
// are valid, and how many bytes fit no sequence. Code page 932 text is
// rarely valid UTF-8: its lead bytes 0x81-0x9F are UTF-8 trail bytes, which
// cannot start a sequence.
struct Utf8Evidence {
  qsizetype multiByteSequences = 0;
  qsizetype invalidBytes = 0;
};

Utf8Evidence utf8Evidence(QByteArrayView bytes) {
  Utf8Evidence evidence;
  for (qsizetype i = 0; i < bytes.size();) {
    char32_t codePoint = 0;
    const int length = utf8SequenceLength(bytes, i, &codePoint);
    if (length == 0) {
      ++evidence.invalidBytes;
      ++i;
      continue;
    }
    if (length > 1) ++evidence.multiByteSequences;
    i += length;
  }
  return evidence;
}

// A UTF-8 file with a stray byte (or cut in the middle of its last
// character) is still a UTF-8 file: read as code page 932 its every kana and
// kanji turns into mojibake with many unreadable places, while read as
// UTF-8 only the stray bytes are. UTF-8 wins when it has more good
// multi-byte sequences than bad bytes and code page 932 finds more than
// twice as many bad places; a code page 932 file, which as UTF-8 is bad at
// nearly every lead byte, never does.
bool isUtf8WithAFewBadBytes(QByteArrayView bytes, const Utf8Evidence& evidence) {
  if (evidence.multiByteSequences <= evidence.invalidBytes) return false;
  QList<qsizetype> cp932Marks;
  cp932::decodeMarking(bytes, QChar(kUnreadableMark), &cp932Marks);
  return cp932Marks.size() > 2 * evidence.invalidBytes;
}

char16_t unitAt(QByteArrayView bytes, qsizetype i, TextEncoding encoding) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
  return encoding == TextEncoding::Utf16Le ? char16_t(b0 | (b1 << 8)) : char16_t((b0 << 8) | b1);
}

// Decodes without looking at control characters; positions receives the
// index in the result of every unreadable sequence.
QString decodeBytes(QByteArrayView line, TextEncoding encoding, QList<qsizetype>* positions) {
  const QChar mark(kUnreadableMark);
  QString out;
  switch (encoding) {
    case TextEncoding::Cp932:
      return cp932::decodeMarking(line, mark, positions);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
      for (qsizetype i = 0; i < line.size();) {
        char32_t codePoint = 0;
        const int length = utf8SequenceLength(line, i, &codePoint);
        if (length == 0) {
          positions->append(out.size());
          out += mark;
          ++i;
        } else {
          out += QString::fromUcs4(&codePoint, 1);
          i += length;
        }
      }
      return out;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      const qsizetype units = line.size() / 2;
      for (qsizetype k = 0; k < units; ++k) {
        const char16_t unit = unitAt(line, 2 * k, encoding);
        if (QChar::isHighSurrogate(unit) && k + 1 < units &&
            QChar::isLowSurrogate(unitAt(line, 2 * k + 2, encoding))) {
          out += QChar(unit);
          out += QChar(unitAt(line, 2 * ++k, encoding));
        } else if (QChar::isSurrogate(unit)) {
          positions->append(out.size());
          out += mark;
        } else {
          out += QChar(unit);
        }
      }
      // An odd byte at the end is half a character.
      if (line.size() % 2 != 0) {
        positions->append(out.size());
        out += mark;
      }
      return out;
    }
  }
  return out;
}

}  // namespace

TextEncoding detectTextEncoding(QByteArrayView bytes) {
  if (bytes.startsWith(kUtf8Bom)) return TextEncoding::Utf8WithBom;
  if (bytes.startsWith(kUtf16LeBom)) return TextEncoding::Utf16Le;
  if (bytes.startsWith(kUtf16BeBom)) return TextEncoding::Utf16Be;
  const Utf8Evidence evidence = utf8Evidence(bytes);
  if (evidence.invalidBytes == 0) return evidence.multiByteSequences > 0 ? TextEncoding::Utf8 : TextEncoding::Cp932;
  return isUtf8WithAFewBadBytes(bytes, evidence) ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

QByteArray byteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8WithBom: return kUtf8Bom;
    case TextEncoding::Utf16Le: return kUtf16LeBom;
    case TextEncoding::Utf16Be: return kUtf16BeBom;
    case TextEncoding::Cp932:
    case TextEncoding::Utf8: break;
  }
  return {};
}

QList<QByteArray> splitEncodedLines(QByteArrayView bytes, TextEncoding encoding) {
  const int unit = isUtf16(encoding) ? 2 : 1;
  const auto at = [&](qsizetype i) -> char16_t {
    return unit == 2 ? unitAt(bytes, i, encoding) : char16_t(static_cast<unsigned char>(bytes[i]));
  };
  QList<QByteArray> lines;
  qsizetype start = 0;
  const qsizetype end = bytes.size() - bytes.size() % unit;
  for (qsizetype i = 0; i < end; i += unit) {
    const char16_t c = at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(bytes.sliced(start, i - start).toByteArray());
    if (c == u'\r' && i + unit < end && at(i + unit) == u'\n') i += unit;
    start = i + unit;
  }
  if (start < bytes.size()) lines.append(bytes.sliced(start).toByteArray());
  return lines;
}

QByteArray encodedLineEnd(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16Le: return QByteArray("\r\0\n\0", 4);
    case TextEncoding::Utf16Be: return QByteArray("\0\r\0\n", 4);
    default: return QByteArray("\r\n");
  }
}

QString decodeLine(QByteArrayView line, TextEncoding encoding, int lineNumber,
                   QList<UnreadablePlace>* places) {
  QList<qsizetype> positions;
  QString text = decodeBytes(line, encoding, &positions);
  // Control characters (ESC of a colour code, BEL, BS) have no place on a
  // worksheet; show them like unreadable bytes instead of dropping them
  // silently. Tab stays: some editors put it between words.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if ((c < 0x20 && c != u'\t') || c == 0x7F) {
      text[i] = QChar(kUnreadableMark);
      positions.append(i);
    }
  }
  if (places) {
    std::sort(positions.begin(), positions.end());
    for (qsizetype position : positions) {
      // Columns count characters as the user sees them, not UTF-16 units.
      int column = 1;
      for (qsizetype k = 0; k < position; ++k)
        if (!text[k].isLowSurrogate()) ++column;
      places->append({lineNumber, column});
    }
  }
  return text;
}

std::optional<QByteArray> encodeText(QStringView text, TextEncoding encoding,
                                     qsizetype* firstUnencodable) {
  switch (encoding) {
    case TextEncoding::Cp932:
      return cp932::encode(text, firstUnencodable);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
      return text.toUtf8();
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      QByteArray out;
      out.reserve(text.size() * 2);
      for (QChar c : text) {
        const char16_t u = c.unicode();
        const char high = char(u >> 8), low = char(u & 0xFF);
        if (encoding == TextEncoding::Utf16Le) out.append(low).append(high);
        else out.append(high).append(low);
      }
      return out;
    }
  }
  return std::nullopt;
}

QString unreadablePlacesMessage(const QString& fileName, const QList<UnreadablePlace>& places) {
  constexpr int kPlacesNamed = 5;
  QStringList named;
  for (int i = 0; i < places.size() && i < kPlacesNamed; ++i)
    named << QStringLiteral("%1 行目 %2 文字目").arg(places[i].line).arg(places[i].column);
  const QString more = places.size() > kPlacesNamed ? QStringLiteral("など") : QString();
  return QStringLiteral("「%1」には、読めないバイトまたは制御文字が %2 か所あります（%3%4）。"
                        "その文字は「〓」として表示・印刷されます。")
      .arg(fileName)
      .arg(places.size())
      .arg(named.join(QStringLiteral("、")), more);
}

}  // namespace quillet
