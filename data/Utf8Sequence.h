#pragma once
// One step of strict UTF-8 decoding, shared by the file name and text rules.

#include <QByteArrayView>

namespace quillet {

// Length of the valid UTF-8 sequence starting at bytes[i], or 0 when there is
// none (a stray trail byte, a bad lead byte, a missing or bad trail byte, an
// overlong form, a surrogate, or a value past U+10FFFF). *codePoint receives
// the value of a valid sequence.
int utf8SequenceLength(QByteArrayView bytes, qsizetype i, char32_t* codePoint);

}  // namespace quillet
