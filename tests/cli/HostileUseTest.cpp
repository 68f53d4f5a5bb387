// quillet-print used as a hurried or hostile user would: outputs aimed at a
// set of exercises or at the window's working copy, pipes and devices given
// as data files, a UTF-8 set with a stray byte, two runs writing the same
// output at once, and a title full of ruby and side-line marks.

#include "data/Cp932.h"
#include "data/JobLock.h"
#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace quillet;
using namespace quillet::test;

namespace {

const QString kProgram = QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print");

// An exercise file whose title is `title` and whose other lines are
// L2..L23, so a page tells which file it came from.
QByteArray exercise(const QByteArray& title) {
  QByteArray bytes = title + "\r\n";
  for (int i = 2; i <= 23; ++i) bytes += "L" + QByteArray::number(i) + "\r\n";
  return bytes;
}

QString sample() { return cp932::decode(sampleExerciseBytes()); }

QString pdfInfoField(const QString& pdf, const QString& field) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished();
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(field + QLatin1Char(':'))) return line.mid(field.size() + 1).trimmed();
  return {};
}

}  // namespace

// Every refusal leaves the folder as it was and names the file; --force
// replaces only what is neither an input nor a working copy.
TEST(NeverOverASet, OutputsOntoSetsWorkingCopiesAndOtherFilesAreRefused) {
  struct Case {
    const char* what;
    QByteArray script;
    int exitCode;
    QString says;         // on standard error, for a refusal
    QStringList changed;  // entries that may differ afterwards
  };
  const QString notPdf = QStringLiteral("は PDF ではないファイルです");
  const QString workingCopy = QStringLiteral("はウィンドウの作業用ファイル（quil.da1）の名前です");
  const Case cases[] = {
      {"the working copy beside the data", "\"$Q\" -o quil.da1 a.dat", 1, QStringLiteral("「quil.da1」"), {}},
      {"a working copy, batch form", "\"$Q\" -o sub/quil.da1 a.dat b.dat", 1,
       QStringLiteral("「sub/quil.da1」") + workingCopy, {}},
      {"a working copy not there yet, batch form", "\"$Q\" -o new/QUIL.DA1 a.dat b.dat", 1,
       QStringLiteral("「new/QUIL.DA1」") + workingCopy, {}},
      {"a working copy, even with --force", "\"$Q\" --force -o sub/quil.da1 a.dat b.dat", 1, workingCopy, {}},
      {"a link to a working copy", "ln -s sub/quil.da1 l.pdf && \"$Q\" --force -o l.pdf a.dat", 1, workingCopy,
       {QStringLiteral("l.pdf")}},
      {"another set", "\"$Q\" -o other-set.dat a.dat", 1,
       QStringLiteral("「other-set.dat」") + notPdf + QStringLiteral("（漢字データなど、別の中身があります）。上書きすると"
                                                                "元に戻せないため、何も書き込んでいません。別のファイル名を"
                                                                "指定して下さい。（置き換えてよいときは --force を付けて下さい。）"),
       {}},
      {"another set, batch form", "\"$Q\" -o other-set.dat a.dat b.dat", 1, notPdf, {}},
      {"a set in UTF-8 named .pdf", "\"$Q\" -o notes.pdf a.dat", 1, QStringLiteral("「notes.pdf」") + notPdf, {}},
      {"a set at the answer copy's name", "\"$Q\" --answers print -o new.pdf a.dat", 1,
       QStringLiteral("「new-2.pdf」") + notPdf, {}},
      {"--each onto a set", "\"$Q\" --each -o each a.dat", 1, QStringLiteral("a.pdf」") + notPdf, {}},
      {"a link to a set", "ln -s other-set.dat m.pdf && \"$Q\" -o m.pdf a.dat", 1, QStringLiteral("シンボリックリンクです"),
       {QStringLiteral("m.pdf")}},
      {"an input, with --force", "\"$Q\" --force -o b.dat a.dat b.dat", 1, QStringLiteral("同じファイルです"), {}},
      {"--force replaces another set", "\"$Q\" --force -o other-set.dat a.dat", 0, {},
       {QStringLiteral("other-set.dat")}},
      {"an earlier PDF is replaced", "\"$Q\" -o old.pdf a.dat", 0, {}, {QStringLiteral("old.pdf")}},
      {"an empty file is replaced", "\"$Q\" -o empty.pdf a.dat", 0, {}, {QStringLiteral("empty.pdf")}},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    writeAll(at("a.dat"), exercise("FILEA"));
    writeAll(at("b.dat"), exercise("FILEB"));
    writeAll(at("quil.da1"), exercise("FILEA") + "\r\n");
    writeAll(at("other-set.dat"), sampleExerciseBytes());
    writeAll(at("notes.pdf"), sample().toUtf8());
    writeAll(at("new-2.pdf"), sampleExerciseBytes());
    writeAll(at("old.pdf"), "%PDF-1.4 last week's sheet\n%%EOF\n");
    writeAll(at("empty.pdf"), {});
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    QDir(dir.path()).mkpath(QStringLiteral("new"));
    QDir(dir.path()).mkpath(QStringLiteral("each"));
    writeAll(at("sub/quil.da1"), exercise("FILEB") + "\r\n");
    writeAll(at("each/a.pdf"), sampleExerciseBytes());
    const auto before = folderListing(dir.path());

    const ShellRun run = runShell(dir.path(), c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
    if (c.exitCode != 0) {
      EXPECT_TRUE(run.err.contains(c.says)) << c.what << ": " << run.err.toStdString();
      EXPECT_TRUE(run.err.contains(QStringLiteral("何も書き込んでいません"))) << c.what;
    }
    auto after = folderListing(dir.path());
    auto expected = before;
    for (const QString& name : c.changed) {
      after.remove(name);
      expected.remove(name);
      if (c.exitCode == 0) {
        EXPECT_TRUE(readAll(dir.filePath(name)).startsWith("%PDF-")) << c.what;
      }
    }
    EXPECT_EQ(after, expected) << c.what;
  }
}

// A pipe, a socket or a device is not an exercise file: refused at once,
// without waiting for a writer that never comes.
TEST(OnlyRegularFilesAreSets, PipesSocketsAndDevicesAreRefusedAtOnce) {
  QTemporaryDir dir;
  writeAll(dir.filePath(QStringLiteral("a.dat")), sampleExerciseBytes());
  const QByteArray folder = QFile::encodeName(dir.path());
  ASSERT_EQ(::mkfifo((folder + "/pipe.dat").constData(), 0644), 0);
  {
    // A socket stays in the folder after the one that bound it is closed.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = folder + "/socket.dat";
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
  struct Case {
    const char* what;
    QByteArray script;
    QString says;
  };
  // "timeout" stands in for the user's patience: a program that opens the
  // pipe for reading waits for ever.
  const Case cases[] = {
      {"a named pipe", "timeout 20 \"$Q\" -o out.pdf pipe.dat", QStringLiteral("「pipe.dat」は名前付きパイプです")},
      {"a named pipe in a batch", "timeout 20 \"$Q\" -o out.pdf a.dat pipe.dat",
       QStringLiteral("「pipe.dat」は名前付きパイプです")},
      {"a socket", "timeout 20 \"$Q\" -o out.pdf socket.dat", QStringLiteral("「socket.dat」はソケットです")},
      {"a device without end", "timeout 20 \"$Q\" -o out.pdf /dev/zero", QStringLiteral("「/dev/zero」はデバイスです")},
      {"an empty device", "timeout 20 \"$Q\" -o out.pdf /dev/null", QStringLiteral("「/dev/null」はデバイスです")},
  };
  for (const Case& c : cases) {
    const auto before = folderListing(dir.path());
    const ShellRun run = runShell(dir.path(), c.script);
    EXPECT_EQ(run.exitCode, 1) << c.what << " (124: it hung): " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << c.what << ": " << run.err.toStdString();
    EXPECT_EQ(folderListing(dir.path()), before) << c.what;
  }
}

// A UTF-8 set with a stray byte, or cut in the middle of its last
// character, is still UTF-8: the sheet prints, with the geta mark only at
// the bad bytes.
TEST(EncodingByEvidence, AUtf8SetWithAFewBadBytesStaysUtf8) {
  const QByteArray utf8 = sample().toUtf8();
  const qsizetype fifthLine = utf8.indexOf("花");
  struct Case {
    const char* what;
    QByteArray bytes;
    QString says;
  };
  const Case cases[] = {
      {"a stray byte", utf8.left(fifthLine) + "\xFF" + utf8.mid(fifthLine),
       QStringLiteral("1 か所あります（5 行目 1 文字目）")},
      {"cut in its last character", utf8.left(utf8.size() - 3),  // "ま" loses its last byte, and the line end
       QStringLiteral("（23 行目 2 文字目、23 行目 3 文字目）")},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("u.dat")), c.bytes);
    const ProgramRun run = runQuilletPrint({QStringLiteral("-o"), dir.filePath(QStringLiteral("u.pdf")),
                                            dir.filePath(QStringLiteral("u.dat"))});
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << c.what << ": " << run.err.toStdString();
    const QString text = pdfPageText(dir.filePath(QStringLiteral("u.pdf")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("漢字テスト"))) << c.what << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("咲く"))) << c.what << ": " << text.toStdString();
  }
}

// While another job holds the lock beside the output, a job waits for it
// before it writes anything: nothing of it lands until the lock goes.
TEST(OneJobsOutputs, AJobWaitsForTheJobWritingTheSameOutput) {
  QTemporaryDir dir;
  writeAll(dir.filePath(QStringLiteral("a.dat")), sampleExerciseBytes());
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  const QByteArray lockPath = JobLock::lockPathFor(QFile::encodeName(out));
  const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  QProcess job;
  job.start(kProgram, {QStringLiteral("--answers"), QStringLiteral("print"), QStringLiteral("-o"), out,
                       dir.filePath(QStringLiteral("a.dat"))});
  ASSERT_TRUE(job.waitForStarted());
  // The whole job runs under its lock: while another job holds it, this one
  // waits in flock and writes nothing, not even its temporaries.
  const auto temporaries = [&] {
    QStringList names = QDir(dir.path()).entryList({QStringLiteral(".out*.pdf.*")}, QDir::Files | QDir::Hidden);
    names.removeAll(QString::fromLocal8Bit(lockPath.mid(lockPath.lastIndexOf('/') + 1)));
    return names.size();
  };
  const auto waitsForTheLock = [&] {
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(job.processId()));
    return wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("lock");
  };
  QDeadlineTimer guard(kHangGuardMs);
  while (!guard.hasExpired() && !waitsForTheLock() && job.state() == QProcess::Running) job.waitForFinished(50);
  EXPECT_TRUE(waitsForTheLock()) << job.readAllStandardError().toStdString();
  EXPECT_EQ(temporaries(), 0);
  const bool finishedWhileLocked = job.waitForFinished(3000);
  EXPECT_FALSE(finishedWhileLocked) << job.readAllStandardError().toStdString();
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out-2.pdf"))));

  ::unlink(lockPath.constData());
  ::close(held);
  ASSERT_TRUE(job.waitForFinished(60000));
  EXPECT_EQ(job.exitCode(), 0) << job.readAllStandardError().toStdString();
  EXPECT_EQ(pdfPageCount(out), 1);
  EXPECT_EQ(pdfPageCount(dir.filePath(QStringLiteral("out-2.pdf"))), 1);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{".out.pdf.files", "a.dat", "out-2.pdf", "out.pdf"}));  // the job's record; no lock file, no temporary left
}

// Two runs into the same two-document output, round after round: the
// worksheet and the answer copy on disk always come from the same run.
TEST(OneJobsOutputs, TwoJobsIntoOneOutputLeaveOnePair) {
  QTemporaryDir dir;
  writeAll(dir.filePath(QStringLiteral("a.dat")), exercise("FILEA"));
  writeAll(dir.filePath(QStringLiteral("b.dat")), exercise("FILEB"));
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    QProcess jobs[2];
    const char* files[] = {"a.dat", "b.dat"};
    for (int k = 0; k < 2; ++k)
      jobs[k].start(kProgram, {QStringLiteral("--answers"), QStringLiteral("print"), QStringLiteral("-o"), out,
                               dir.filePath(QString::fromLatin1(files[k]))});
    for (QProcess& job : jobs) {
      ASSERT_TRUE(job.waitForFinished(60000));
      ASSERT_EQ(job.exitCode(), 0) << job.readAllStandardError().toStdString();
    }
    const QString sheet = pdfPageText(out, 1);
    const QString answers = pdfPageText(dir.filePath(QStringLiteral("out-2.pdf")), 1);
    const bool sheetA = sheet.contains(QStringLiteral("FILEA"));
    ASSERT_NE(sheetA, sheet.contains(QStringLiteral("FILEB"))) << round;
    EXPECT_EQ(answers.contains(QStringLiteral("FILEA")), sheetA) << "round " << round;
    EXPECT_EQ(answers.contains(QStringLiteral("FILEB")), !sheetA) << "round " << round;
  }
  // Beside the pair, only the record of the files the last job wrote.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{".out.pdf.files", "a.dat", "b.dat", "out-2.pdf", "out.pdf"}));
}

// The PDF's title is the title as printed: the reader's window and a file
// list show 漢字テスト, not the marks typed around it.
TEST(PdfTitle, IsTheTitleAsPrintedWithoutMarks) {
  QTemporaryDir dir;
  QByteArray bytes = sampleExerciseBytes();
  const QByteArray title = *cp932::encode(QStringLiteral("｜漢字《かんじ》テスト［＃傍線］一［＃傍線終わり］回目"));
  bytes = title + bytes.mid(bytes.indexOf("\r\n"));
  writeAll(dir.filePath(QStringLiteral("t.dat")), bytes);
  const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
  const ProgramRun run = runQuilletPrint({QStringLiteral("-o"), pdf, dir.filePath(QStringLiteral("t.dat"))});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(pdfInfoField(pdf, QStringLiteral("Title")), QStringLiteral("漢字テスト一回目"));
}
