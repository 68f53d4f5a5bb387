#pragma once
// A private print system for one test: a CUPS scheduler of its own, with its
// configuration, spool, logs and socket in a temporary folder, and one queue
// that "prints" PDF into a file. The system's own print service is never
// touched.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace quillet::test {

// One job as the scheduler keeps it after it ended: its attributes (from the
// job's control file) and the document it was given.
struct SpooledJob {
  int id = 0;
  QMap<QString, QByteArray> attributes;  // first value of each, as encoded
  QString documentPath;                  // the file the job was given

  // An integer or enum attribute; -1 when absent.
  int integer(const QString& name) const;
  QString text(const QString& name) const;
  bool has(const QString& name) const { return attributes.contains(name); }
};

// The job states of the printing protocol that matter here.
inline constexpr int kJobCompleted = 9;

class CupsFixture {
 public:
  static constexpr char kQueue[] = "quillet-test";

  CupsFixture();
  // Stops the scheduler it started and removes its folder.
  ~CupsFixture();
  // Stops the scheduler it started (by its process id), keeping the folder.
  void stop();

  // Why the fixture cannot run on this machine (a program or the PDF driver
  // is not installed); empty when it can.
  static QString missingPrerequisite();

  // Starts the scheduler, adds the queue with A4 paper as the default
  // printer, and points this process's print clients (CUPS_SERVER) at it.
  // Call before the first printer query of the process.
  bool start(QString* error);

  QString socketPath() const;
  // Where the queue writes what it prints (the last job's output).
  QString printedPdf() const;
  // The printable area of A4 on the queue, in millimetres from the paper's
  // top-left corner, as its driver declares it.
  QRectF printableAreaA4Mm() const;

  // Waits until `count` jobs have ended; false, with the scheduler's log, if
  // they do not end in time or any did not complete.
  bool waitForJobs(int count, QString* error);
  // The jobs that have ended, oldest first.
  std::vector<SpooledJob> jobs() const;

  // Runs a print system tool against this scheduler; false with its output
  // when it fails.
  bool runTool(const QString& tool, const QStringList& arguments, QString* error) const;

 private:
  bool writeConfiguration(QString* error);
  bool waitForSocket(QString* error);
  QString logTail() const;
  QString path(const QString& name) const;

  std::unique_ptr<QTemporaryDir> dir_;
  QProcess scheduler_;
};

}  // namespace quillet::test
