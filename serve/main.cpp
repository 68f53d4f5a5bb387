// quillet-serve: one folder of sets for the browsers of a school network
// (see Server.h), or with --add-password, the password file it asks for.

#include "data/FileNameBytes.h"
#include "serve/PasswordFile.h"
#include "serve/ServeOptions.h"
#include "serve/Server.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include <termios.h>
#include <unistd.h>

using namespace quillet;

namespace {

void printError(const QString& message) {
  std::fprintf(stderr, "quillet-serve: %s\n", message.toLocal8Bit().constData());
}

// One line from the terminal without echo, or from standard input.
QByteArray readPasswordLine(const char* prompt) {
  const bool terminal = ::isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QByteArray::fromStdString(line);
}

int addPassword(const QString& file) {
  const QByteArray password = readPasswordLine("新しいパスワード: ");
  if (::isatty(STDIN_FILENO) && readPasswordLine("もう一度: ") != password) {
    printError(QStringLiteral("二つのパスワードが違います。「%1」には何も書き込んでいません。").arg(displayFileName(file)));
    return 1;
  }
  QString error;
  if (!writePasswordFile(file, password, &error)) {
    printError(error);
    return 1;
  }
  std::printf("%s\n", encodeFileName(file).constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString error;
  const std::optional<ServeOptions> options = parseServeOptions(app.arguments().mid(1), &error);
  if (!options) {
    printError(error + QStringLiteral("（使い方は --help）"));
    return 1;
  }
  if (options->help || options->version) {
    std::fputs((options->help ? serveUsage() : serveVersion() + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (!options->addPasswordFile.isEmpty()) return addPassword(options->addPasswordFile);

  if (!isReadableFolder(options->setsFolder)) {
    printError(QStringLiteral("問題集のフォルダ「%1」を開けません。").arg(displayFileName(options->setsFolder)));
    return 1;
  }
  ServerSettings settings;
  settings.setsFolder = options->setsFolder;
  settings.certFile = options->certFile;
  settings.keyFile = options->keyFile;
  if (!options->passwordFile.isEmpty() && !readPasswordFile(options->passwordFile, &settings.passwordHash, &error)) {
    printError(error);
    return 1;
  }

  // SIGINT and SIGTERM end the server from a thread of their own, before the
  // server's threads start (they inherit the blocked signals).
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  QuilletServer server(settings);
  if (!server.isValid(&error)) {
    printError(error);
    return 1;
  }
  const int port = server.bind(options->host.toStdString(), options->port);
  if (port < 0) {
    printError(QStringLiteral("%1:%2 で待ち受けられません（ほかのプログラムが使っているか、そのアドレスがありません）。")
                   .arg(options->host)
                   .arg(options->port));
    return 1;
  }
  std::thread([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  }).detach();
  const QString scheme = settings.certFile.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
  std::printf("%s\n", QStringLiteral("%1://%2:%3/ で待ち受けています（問題集: %4）")
                          .arg(scheme, options->host)
                          .arg(port)
                          .arg(displayFileName(options->setsFolder))
                          .toLocal8Bit()
                          .constData());
  std::fflush(stdout);
  return server.serve() ? 0 : 1;
}
