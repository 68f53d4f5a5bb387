#include "support/CommandLine.h"

#include <QProcess>

namespace quillet::test {
namespace {

ProgramRun run(const QString& program, const QStringList& arguments, const QStringList& environment = {}) {
  QProcess p;
  if (!environment.isEmpty()) p.setEnvironment(QProcess::systemEnvironment() + environment);
  p.start(program, arguments);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

}  // namespace

ProgramRun runQuilletPrint(const QStringList& arguments) {
  return run(QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print"), arguments);
}

ProgramRun runQuilletSet(const QStringList& arguments, const QStringList& environment) {
  return run(QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-set"), arguments, environment);
}

int pdfPageCount(const QString& pdf) {
  for (const QString& line : run(QStringLiteral("pdfinfo"), {pdf}).out.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

QString pdfPageText(const QString& pdf, int page) {
  const QString n = QString::number(page);
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")})
      .out.remove(QLatin1Char('\n'));
}

}  // namespace quillet::test
