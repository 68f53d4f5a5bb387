#pragma once
// The encodings an exercise file may come in, and reading and writing text
// in them. Files written on Windows are code page 932; files written on
// Linux are UTF-8, with or without a byte order mark; some editors write
// UTF-16 with a byte order mark.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quillet {

enum class TextEncoding { Cp932, Utf8, Utf8WithBom, Utf16Le, Utf16Be };

// The character printed and shown in place of a byte sequence that cannot be
// read and of a control character: the geta mark, the typesetter's sign for
// a character that cannot be set.
inline constexpr char16_t kUnreadableMark = u'〓';

// UTF-8 when the bytes start with its byte order mark, or are valid UTF-8
// holding at least one multi-byte sequence (pure ASCII reads the same either
// way), or are UTF-8 apart from a few bytes that code page 932 would read
// far worse (see the .cpp); UTF-16 when they start with its byte order mark;
// otherwise code page 932.
TextEncoding detectTextEncoding(QByteArrayView bytes);

// The byte order mark the encoding writes at the start of a file (empty for
// code page 932 and plain UTF-8).
QByteArray byteOrderMark(TextEncoding encoding);

// Splits bytes (without their byte order mark) into lines: CR LF, a lone CR
// and a lone LF each end a line, counted in the encoding's own code units so
// a UTF-16 line end is two bytes. Each line keeps its bytes exactly.
QList<QByteArray> splitEncodedLines(QByteArrayView bytes, TextEncoding encoding);

// CR LF in the encoding.
QByteArray encodedLineEnd(TextEncoding encoding);

// A place in a file where something could not be read: a byte sequence not
// valid in the file's encoding, or a control character (other than tab).
struct UnreadablePlace {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, in characters of the decoded line
};

// Decodes one line (no line end). Every unreadable place becomes
// kUnreadableMark and, when places is given, is added to it for lineNumber.
QString decodeLine(QByteArrayView line, TextEncoding encoding, int lineNumber,
                   QList<UnreadablePlace>* places);

// Encodes text in the encoding, without a byte order mark. Returns nothing
// when a character has no form in it (only code page 932 lacks any);
// *firstUnencodable then receives that character's index in text.
std::optional<QByteArray> encodeText(QStringView text, TextEncoding encoding,
                                     qsizetype* firstUnencodable = nullptr);

// The warning after a load that found unreadable places in fileName: the
// first few places by line and column, and how many there are.
QString unreadablePlacesMessage(const QString& fileName, const QList<UnreadablePlace>& places);

}  // namespace quillet
