#pragma once
// Splitting the bytes of an exercise file or working file into lines.

#include <QByteArray>
#include <QList>

namespace quillet {

// CR LF, a lone CR and a lone LF each end a line. A last line without an end
// still counts; a file that ends with a line end has no empty line after it.
// The bytes of each line are kept exactly as they were.
QList<QByteArray> splitLines(QByteArrayView bytes);

// Every line followed by CR LF.
QByteArray joinLinesCrLf(const QList<QByteArray>& lines);

}  // namespace quillet
