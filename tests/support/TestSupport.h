#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillet::test {

// A realistic 23-line exercise file in code page 932 with CR LF ends.
QByteArray sampleExerciseBytes();
// Lines "L1".."Ln" (ASCII), CR LF ends.
QByteArray numberedLines(int count);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

}  // namespace quillet::test
