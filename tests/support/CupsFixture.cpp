#include "support/CupsFixture.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quillet::test {
namespace {

// The generic PDF printer driver of cups-filters: its queue writes the job
// as a PDF of the chosen paper, with copies made by the filters.
const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// Only against a hang: the scheduler starts and a job lands in seconds, but
// a shared two-core machine may take many times that.
constexpr int kStartTimeoutMs = kHangGuardMs;
constexpr int kJobTimeoutMs = 2 * kHangGuardMs;
constexpr int kPollMs = 25;

QString findTool(const QString& name) {
  QString found = QStandardPaths::findExecutable(name);
  if (found.isEmpty())
    found = QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/local/sbin")});
  return found;
}

bool writeText(const QString& path, const QString& text, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

quint16 be16(const QByteArray& bytes, qsizetype at) {
  return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

// The attributes of an encoded printing-protocol message (a job's control
// file), first value of each; members of collections are not told apart.
QMap<QString, QByteArray> decodeAttributes(const QByteArray& message) {
  QMap<QString, QByteArray> attributes;
  qsizetype at = 8;  // version, operation or status, request id
  while (at < message.size()) {
    const quint8 tag = quint8(message[at++]);
    if (tag == 0x03) break;   // end of attributes
    if (tag < 0x10) continue;  // start of an attribute group
    if (at + 2 > message.size()) break;
    const quint16 nameLength = be16(message, at);
    at += 2;
    if (at + nameLength + 2 > message.size()) break;
    const QString name = QString::fromUtf8(message.mid(at, nameLength));
    at += nameLength;
    const quint16 valueLength = be16(message, at);
    at += 2;
    if (at + valueLength > message.size()) break;
    if (!name.isEmpty() && !attributes.contains(name)) attributes.insert(name, message.mid(at, valueLength));
    at += valueLength;
  }
  return attributes;
}

}  // namespace

int SpooledJob::integer(const QString& name) const {
  const QByteArray value = attributes.value(name);
  if (value.size() != 4) return -1;
  return int((quint32(quint8(value[0])) << 24) | (quint32(quint8(value[1])) << 16) |
             (quint32(quint8(value[2])) << 8) | quint32(quint8(value[3])));
}

QString SpooledJob::text(const QString& name) const {
  return QString::fromUtf8(attributes.value(name));
}

CupsFixture::CupsFixture() = default;

CupsFixture::~CupsFixture() {
  stop();
  // The folder goes with dir_.
}

void CupsFixture::stop() {
  if (scheduler_.state() == QProcess::NotRunning) return;
  scheduler_.terminate();  // SIGTERM to the scheduler this fixture started
  if (!scheduler_.waitForFinished(5000)) {
    scheduler_.kill();
    scheduler_.waitForFinished(2000);
  }
}

QString CupsFixture::missingPrerequisite() {
  for (const char* tool : {"cupsd", "lpadmin"})
    if (findTool(QString::fromLatin1(tool)).isEmpty())
      return QStringLiteral("%1 is not installed (packages cups, cups-client)").arg(QLatin1String(tool));
  if (!QFile::exists(kPdfDriver))
    return QStringLiteral("the generic PDF printer driver %1 is not installed (package cups-filters)").arg(kPdfDriver);
  return {};
}

QString CupsFixture::path(const QString& name) const { return dir_->filePath(name); }
QString CupsFixture::socketPath() const { return path(QStringLiteral("cups.sock")); }
QString CupsFixture::printedPdf() const { return path(QStringLiteral("printed.pdf")); }

QRectF CupsFixture::printableAreaA4Mm() const {
  // "*ImageableArea A4/A4: "llx lly urx ury"" in points from the bottom-left.
  QFile ppd(kPdfDriver);
  if (!ppd.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromLatin1(ppd.readAll());
  static const QRegularExpression line(
      QStringLiteral(R"re(\*ImageableArea A4/[^:]*:\s*"([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)")re"));
  const QRegularExpressionMatch match = line.match(text);
  if (!match.hasMatch()) return {};
  const double mmPerPt = 25.4 / 72;
  const double paperHeightPt = 297 / mmPerPt;
  const double llx = match.captured(1).toDouble(), lly = match.captured(2).toDouble();
  const double urx = match.captured(3).toDouble(), ury = match.captured(4).toDouble();
  return QRectF(QPointF(llx * mmPerPt, (paperHeightPt - ury) * mmPerPt),
                QPointF(urx * mmPerPt, (paperHeightPt - lly) * mmPerPt));
}

bool CupsFixture::writeConfiguration(QString* error) {
  for (const char* sub : {"spool", "spool/tmp", "state", "cache", "log"})
    if (!QDir(dir_->path()).mkpath(QString::fromLatin1(sub))) {
      *error = QStringLiteral("cannot create %1").arg(path(QString::fromLatin1(sub)));
      return false;
    }
  // The filters run as the scheduler's own user (lp when started as root)
  // and must reach the spooled files.
  QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
  const QString files = QStringLiteral(
                            "ServerRoot %1\n"
                            "StateDir %1/state\n"
                            "CacheDir %1/cache\n"
                            "RequestRoot %1/spool\n"
                            "TempDir %1/spool/tmp\n"
                            "AccessLog %1/log/access_log\n"
                            "ErrorLog %1/log/error_log\n"
                            "PageLog %1/log/page_log\n"
                            "Printcap %1/printcap\n"
                            "FileDevice Yes\n"
                            "SystemGroup root\n")
                            .arg(dir_->path());
  // Open to every local client without authentication: the socket lives in
  // this private folder. Job files and control files are kept after the jobs
  // end, so that the test can read what each job was given.
  const QString daemon = QStringLiteral(
                             "Listen %1\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "LogLevel debug\n"
                             "DefaultAuthType None\n"
                             "PreserveJobHistory Yes\n"
                             "PreserveJobFiles Yes\n"
                             "DirtyCleanInterval 0\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(socketPath());
  return writeText(path(QStringLiteral("cups-files.conf")), files, error) &&
         writeText(path(QStringLiteral("cupsd.conf")), daemon, error);
}

bool CupsFixture::start(QString* error) {
  const QString missing = missingPrerequisite();
  if (!missing.isEmpty()) {
    *error = missing;
    return false;
  }
  dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillet-cups-XXXXXX"));
  if (!dir_->isValid()) {
    *error = QStringLiteral("cannot create a temporary folder: %1").arg(dir_->errorString());
    return false;
  }
  if (socketPath().toLocal8Bit().size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
    *error = QStringLiteral("socket path too long: %1").arg(socketPath());
    return false;
  }
  if (!writeConfiguration(error)) return false;

  scheduler_.setProcessChannelMode(QProcess::MergedChannels);
  scheduler_.start(findTool(QStringLiteral("cupsd")),
                   {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                    QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
  if (!scheduler_.waitForStarted(kStartTimeoutMs)) {
    *error = QStringLiteral("cupsd did not start: %1").arg(scheduler_.errorString());
    return false;
  }
  if (!waitForSocket(error)) return false;

  // Every print client of this process (Qt's printer support, libcups, the
  // tools below) talks to this scheduler only.
  qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
  qunsetenv("PRINTER");
  qunsetenv("LPDEST");
  cupsSetServer(nullptr);  // forget a server libcups may have settled on

  return runTool(QStringLiteral("lpadmin"),
                 {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                  QStringLiteral("-v"), QStringLiteral("file://") + printedPdf(), QStringLiteral("-P"),
                  kPdfDriver, QStringLiteral("-o"), QStringLiteral("PageSize=A4")},
                 error) &&
         runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(kQueue)}, error);
}

bool CupsFixture::waitForSocket(QString* error) {
  const QByteArray socketName = socketPath().toLocal8Bit();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < kStartTimeoutMs) {
    if (scheduler_.state() == QProcess::NotRunning) {
      *error = QStringLiteral("cupsd stopped at start: %1\n%2")
                   .arg(QString::fromLocal8Bit(scheduler_.readAll()), logTail());
      return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketName.constData(), socketName.size());
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (connected) return true;
    QThread::msleep(kPollMs);
  }
  *error = QStringLiteral("cupsd did not listen on %1 in time\n%2").arg(socketPath(), logTail());
  return false;
}

bool CupsFixture::runTool(const QString& tool, const QStringList& arguments, QString* error) const {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("CUPS_SERVER"), socketPath());
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(findTool(tool), arguments);
  const bool finished = process.waitForFinished(kStartTimeoutMs);
  if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    if (!finished) process.kill();
    *error = QStringLiteral("%1 %2 failed: %3\n%4")
                 .arg(tool, arguments.join(QLatin1Char(' ')),
                      QString::fromLocal8Bit(process.readAll()), logTail());
    return false;
  }
  return true;
}

std::vector<SpooledJob> CupsFixture::jobs() const {
  std::vector<SpooledJob> result;
  const QDir spool(path(QStringLiteral("spool")));
  // Control files are "c" and the job number; the scheduler writes them
  // under a passing name (such as "c00001.N") first.
  static const QRegularExpression controlFile(QStringLiteral("^c\\d+$"));
  const QStringList names = spool.entryList({QStringLiteral("c*")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    if (!controlFile.match(name).hasMatch()) continue;
    QFile file(spool.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    SpooledJob job;
    job.id = name.mid(1).toInt();
    job.attributes = decodeAttributes(file.readAll());
    job.documentPath = spool.filePath(QStringLiteral("d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
    result.push_back(job);
  }
  return result;
}

bool CupsFixture::waitForJobs(int count, QString* error) {
  QElapsedTimer timer;
  timer.start();
  std::vector<SpooledJob> ended;
  while (timer.elapsed() < kJobTimeoutMs) {
    ended.clear();
    for (const SpooledJob& job : jobs())
      if (job.integer(QStringLiteral("job-state")) >= 7) ended.push_back(job);  // canceled, aborted, completed
    if (int(ended.size()) >= count) break;
    QThread::msleep(kPollMs);
  }
  if (int(ended.size()) < count) {
    *error = QStringLiteral("%1 of %2 jobs ended in time\n%3").arg(ended.size()).arg(count).arg(logTail());
    return false;
  }
  for (const SpooledJob& job : ended)
    if (job.integer(QStringLiteral("job-state")) != kJobCompleted) {
      *error = QStringLiteral("job %1 ended in state %2: %3\n%4")
                   .arg(job.id)
                   .arg(job.integer(QStringLiteral("job-state")))
                   .arg(job.text(QStringLiteral("job-printer-state-message")), logTail());
      return false;
    }
  return true;
}

QString CupsFixture::logTail() const {
  QFile log(path(QStringLiteral("log/error_log")));
  if (!log.open(QIODevice::ReadOnly)) return QStringLiteral("(no scheduler log)");
  const QByteArray text = log.readAll();
  return QStringLiteral("scheduler log (end):\n") + QString::fromLocal8Bit(text.right(4000));
}

}  // namespace quillet::test
