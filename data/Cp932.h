#pragma once
// Conversion between Windows code page 932 (the encoding of every exercise
// file and working file) and the program's text.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quillet::cp932 {

// Decodes CP932 bytes. Bytes that are not valid CP932 become U+FFFD; decoding
// never fails.
QString decode(QByteArrayView bytes);

// Decodes CP932 bytes, writing each byte sequence that is not valid CP932 (a
// byte outside the code page, a lead byte without its trail byte, a pair with
// no character) as replacement. *positions (if given) receives the index in
// the result of every replacement written.
QString decodeMarking(QByteArrayView bytes, QChar replacement, QList<qsizetype>* positions);

// Decodes CP932 bytes only when all of them are valid.
std::optional<QString> decodeStrict(QByteArrayView bytes);

// Encodes text as CP932. Returns nothing when a character has no CP932 form;
// then *firstUnencodable (if given) receives the index of that character in
// the text.
std::optional<QByteArray> encode(QStringView text, qsizetype* firstUnencodable = nullptr);

}  // namespace quillet::cp932
