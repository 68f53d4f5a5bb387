#include "support/CommandLine.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

ShellRun runShell(const QString& folder, const QByteArray& script, const QStringList& prefix) {
  QProcess p;
  p.setWorkingDirectory(folder);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("Q"), QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print"));
  p.setProcessEnvironment(env);
  const QStringList command = prefix + QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                                   QString::fromUtf8(script)};
  p.start(command.first(), command.mid(1));
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          QString::fromUtf8(p.readAllStandardError())};
}

QMap<QString, QByteArray> folderListing(const QString& folder) {
  QMap<QString, QByteArray> out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    out.insert(QDir(folder).relativeFilePath(path),
               info.isSymLink() ? "link -> " + info.symLinkTarget().toUtf8()
               : info.isDir()   ? QByteArray("folder")
               : info.isFile()  ? readAll(path)
                                : QByteArray("special"));
  }
  return out;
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
