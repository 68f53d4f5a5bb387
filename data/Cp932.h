#pragma once
// Conversion between Windows code page 932 (the encoding of every exercise
// file and working file) and the program's text.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillet::cp932 {

// Decodes CP932 bytes. Bytes that are not valid CP932 become U+FFFD; decoding
// never fails.
QString decode(QByteArrayView bytes);

// Encodes text as CP932. Returns nothing when a character has no CP932 form;
// then *firstUnencodable (if given) receives the index of that character in
// the text.
std::optional<QByteArray> encode(QStringView text, qsizetype* firstUnencodable = nullptr);

}  // namespace quillet::cp932
