#include "cli/ProgramStart.h"

#include "data/FileNameBytes.h"

#include <QtGlobal>

#include <cstdio>

namespace quillet {
namespace {

void quietMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg || qEnvironmentVariableIsSet("QUILLET_DEBUG"))
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

void installQuietMessageHandler() { qInstallMessageHandler(quietMessageHandler); }

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << decodeFileName(argv[i]);
  return arguments;
}

void printProgramError(const char* program, const QString& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.toLocal8Bit().constData());
}

}  // namespace quillet
