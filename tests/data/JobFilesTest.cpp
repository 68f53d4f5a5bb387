// The files of one print job are written all or none, and no file that
// existed before a failed job changes. Each output path is written the way
// its kind needs: replaced by a rename, through a symbolic link, directly to
// a device or pipe, or in place in a folder that takes no new file.

#include "data/JobFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

using namespace quillet;
using namespace quillet::test;

namespace {

// Everything in a folder: each entry's kind and, for a file, its bytes and mode.
QMap<QString, QString> listing(const QString& folder) {
  QMap<QString, QString> out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    QString what;
    if (info.isSymLink()) what = QStringLiteral("link -> ") + info.symLinkTarget();
    else if (info.isDir()) what = QStringLiteral("folder");
    else if (info.isFile()) what = QString::number(info.permissions()) + QLatin1Char(' ') +
                                   QString::fromLatin1(readAll(path).toHex());
    else what = QStringLiteral("special");
    out.insert(QDir(folder).relativeFilePath(path), what);
  }
  return out;
}

std::vector<JobFile> twoDocuments(const QString& folder) {
  return {{folder + QStringLiteral("/OUT.pdf"), QByteArray(3000, 'A')},
          {folder + QStringLiteral("/OUT-2.pdf"), QByteArray(3000, 'B')}};
}

}  // namespace

TEST(JobFiles, AFailedJobChangesNoFileThatExistedBefore) {
  struct Case {
    const char* what;
    int diskKib;  // 0: an ordinary temporary folder
    std::function<void(const QString& folder)> prepare;
  };
  const Case cases[] = {
      {"a folder stands at OUT-2.pdf", 0,
       [](const QString& f) { QDir(f).mkdir(QStringLiteral("OUT-2.pdf")); }},
      {"OUT-2.pdf is in a folder that is not there", 0,
       [](const QString&) {}},
      {"the disk is full after OUT.pdf's temporary", 64,
       [](const QString&) {}},
  };
  for (const Case& c : cases) {
    QTemporaryDir plain;
    std::optional<SmallDisk> disk;
    QString folder = plain.path();
    if (c.diskKib > 0) {
      disk.emplace(c.diskKib);
      if (!disk->available()) {
        std::printf("skipped \"%s\": %s\n", c.what, qPrintable(disk->skipReason()));
        continue;
      }
      folder = disk->path();
    }
    writeAll(folder + QStringLiteral("/OUT.pdf"), "%PDF-1.4 the user's earlier PDF\n%%EOF\n");
    QFile::setPermissions(folder + QStringLiteral("/OUT.pdf"), QFile::ReadOwner | QFile::WriteOwner);
    c.prepare(folder);
    std::vector<JobFile> files = twoDocuments(folder);
    if (QByteArray(c.what).contains("not there")) files[1].path = folder + QStringLiteral("/gone/OUT-2.pdf");
    // Room for the job's record and one document, not two.
    if (disk) disk->fill(2 * 4096 + 512);
    const auto before = listing(folder);

    QString error;
    EXPECT_FALSE(JobFileWriter().write(files, &error)) << c.what;
    EXPECT_TRUE(error.contains(QStringLiteral("OUT-2.pdf"))) << c.what << ": " << error.toStdString();
    EXPECT_EQ(listing(folder), before) << c.what;
  }
}

TEST(JobFiles, AJobReplacesItsFilesKeepingTheirPermissions) {
  QTemporaryDir dir;
  writeAll(dir.filePath(QStringLiteral("OUT.pdf")), "%PDF-1.4 old\n%%EOF\n");
  QFile::setPermissions(dir.filePath(QStringLiteral("OUT.pdf")), QFile::ReadOwner | QFile::WriteOwner);
  QString error;
  ASSERT_TRUE(JobFileWriter().write(twoDocuments(dir.path()), &error)) << error.toStdString();
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("OUT.pdf"))), QByteArray(3000, 'A'));
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("OUT-2.pdf"))), QByteArray(3000, 'B'));
  EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("OUT.pdf"))).permissions(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporaries
}

TEST(JobFiles, LinksAreNeverWrittenThroughAndDevicesAndPipesAreWrittenDirectly) {
  QTemporaryDir dir;
  const QString d = dir.path();
  QDir(d).mkdir(QStringLiteral("shared"));
  const QByteArray oldTarget = "%PDF-1.4 old target\n%%EOF\n";
  writeAll(d + QStringLiteral("/shared/target.pdf"), oldTarget);
  ASSERT_TRUE(QFile::link(QStringLiteral("shared/target.pdf"), d + QStringLiteral("/link.pdf")));
  ASSERT_TRUE(QFile::link(QStringLiteral("shared/new.pdf"), d + QStringLiteral("/dangling.pdf")));
  QString error;
  for (const char* link : {"/link.pdf", "/dangling.pdf"}) {
    const auto before = listing(d);
    EXPECT_FALSE(JobFileWriter().write({{d + QString::fromLatin1(link), "through the link"}}, &error)) << link;
    EXPECT_TRUE(error.contains(QStringLiteral("シンボリックリンクです"))) << error.toStdString();
    EXPECT_EQ(listing(d), before) << link;
  }
  // Allowed (--force), the links themselves are replaced; what they point to stays.
  JobFileWriter forced;
  forced.setNonPdfFiles(NonPdfFiles::Replace);
  ASSERT_TRUE(forced.write({{d + QStringLiteral("/link.pdf"), "instead of the link"},
                            {d + QStringLiteral("/dangling.pdf"), "instead of the other"}},
                           &error))
      << error.toStdString();
  EXPECT_FALSE(QFileInfo(d + QStringLiteral("/link.pdf")).isSymLink());
  EXPECT_EQ(readAll(d + QStringLiteral("/link.pdf")), "instead of the link");
  EXPECT_EQ(readAll(d + QStringLiteral("/shared/target.pdf")), oldTarget);
  EXPECT_FALSE(QFileInfo(d + QStringLiteral("/dangling.pdf")).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(d + QStringLiteral("/shared/new.pdf")));

  // A pipe with a reader gets the bytes and stays a pipe.
  const QByteArray fifo = QFile::encodeName(d + QStringLiteral("/pipe.pdf"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
  QByteArray received;
  std::thread reader([&] {
    QFile in(QString::fromLocal8Bit(fifo));
    if (in.open(QIODevice::ReadOnly)) received = in.readAll();
  });
  // The reader must have the pipe open before a writer that will not wait.
  bool written = false;
  for (int tries = 0; tries < 200 && !written; ++tries) {
    written = JobFileWriter().write({{QString::fromLocal8Bit(fifo), "down the pipe"}}, &error);
    if (!written) ::usleep(10000);
  }
  reader.join();
  EXPECT_TRUE(written) << error.toStdString();
  EXPECT_EQ(received, "down the pipe");
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  // A pipe nobody reads fails at once instead of hanging the job.
  EXPECT_FALSE(JobFileWriter().write({{QString::fromLocal8Bit(fifo), "nobody reads"}}, &error));

  // A device (a private copy of /dev/null; making one needs root).
  const QByteArray null = QFile::encodeName(d + QStringLiteral("/null"));
  if (::mknod(null.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    EXPECT_TRUE(JobFileWriter().write({{QString::fromLocal8Bit(null), "into nothing"}}, &error))
        << error.toStdString();
    ASSERT_EQ(::lstat(null.constData(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    // Behind a link too ("/dev/stdout" is one): a device holds no file to lose.
    ASSERT_TRUE(QFile::link(QStringLiteral("null"), d + QStringLiteral("/to-null.pdf")));
    EXPECT_TRUE(JobFileWriter().write({{d + QStringLiteral("/to-null.pdf"), "into nothing"}}, &error))
        << error.toStdString();
    EXPECT_TRUE(QFileInfo(d + QStringLiteral("/to-null.pdf")).isSymLink());
  } else {
    std::printf("device case skipped: mknod needs root\n");
  }
}

TEST(JobFiles, ProtectedFilesAndAMixedStandardOutputAreRefusedBeforeAnyWrite) {
  QTemporaryDir dir;
  const QString data = dir.filePath(QStringLiteral("v.dat"));
  writeAll(data, "exercise");
  ASSERT_TRUE(QFile::link(data, dir.filePath(QStringLiteral("alias.pdf"))));
  ASSERT_EQ(::link(QFile::encodeName(data).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard.pdf"))).constData()), 0);
  const auto before = listing(dir.path());
  const QString targets[] = {data, dir.filePath(QStringLiteral("alias.pdf")),
                             dir.filePath(QStringLiteral("hard.pdf"))};
  for (const QString& target : targets) {
    JobFileWriter writer;
    writer.protect(data);
    QString error;
    EXPECT_FALSE(writer.write({{dir.filePath(QStringLiteral("first.pdf")), "one"}, {target, "PDF"}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("同じファイル"))) << error.toStdString();
    EXPECT_EQ(listing(dir.path()), before) << target.toStdString();
  }
  QString error;
  EXPECT_FALSE(JobFileWriter().write({{QString::fromLatin1(kStandardOutputPath), "one"},
                                      {QStringLiteral("--2"), "two"}},
                                     &error));
  EXPECT_TRUE(error.contains(QStringLiteral("標準出力"))) << error.toStdString();
  EXPECT_EQ(listing(dir.path()), before);
}

// A folder the user may not create files in, holding a file the user may
// write: the file is written in place. Root may create files anywhere, which
// would hide the case, so as root it runs in a child process as "nobody".
TEST(JobFiles, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  QByteArray base = QFile::encodeName(QDir::tempPath()) + "/quillet-inplace-XXXXXX";
  ASSERT_NE(::mkdtemp(base.data()), nullptr);
  const QString folder = QFile::decodeName(base) + QStringLiteral("/shared");
  const QString file = folder + QStringLiteral("/OUT.pdf");
  QDir().mkpath(folder);
  writeAll(file, "%PDF-1.4 an older and longer PDF than the new one\n%%EOF\n");
  ::chmod(base.constData(), 0755);
  if (root) ::chown(QFile::encodeName(file).constData(), kNobody, kNobody);
  ::chmod(QFile::encodeName(folder).constData(), 0555);
  ::chmod(QFile::encodeName(file).constData(), 0644);

  // Returns 0 when written, 1 when refused, 2 when not run.
  auto attempt = [&]() -> int {
    QString error;
    const bool ok = JobFileWriter().write({{file, "new PDF"}}, &error);
    return ok ? 0 : 1;
  };
  int outcome = 2;
  if (!root) {
    outcome = attempt();
  } else {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
      ::_exit(attempt());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  const QByteArray after = readAll(file);
  const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  QDir(QFile::decodeName(base)).removeRecursively();
  if (outcome == 2) GTEST_SKIP() << "cannot become the unprivileged user nobody to run this case";
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(after, "new PDF");  // the longer old content is cut off, not left behind
  EXPECT_EQ(entries, QStringList{QStringLiteral("OUT.pdf")});
}

// Files made as they are written (a batch's PDFs) go straight into their
// temporary files, in the job's order; one that cannot be made fails the
// whole job with its own message, and a pipe gets nothing until all are made.
TEST(JobFiles, ProducedFilesAreMadeInOrderAndAFailedOneFailsTheJob) {
  QTemporaryDir dir;
  writeAll(dir.filePath(QStringLiteral("OUT.pdf")), "%PDF-1.4 the user's earlier PDF\n%%EOF\n");
  QStringList made;
  auto producer = [&made](const QString& name, QByteArray bytes, bool ok) {
    return [&made, name, bytes, ok](JobFileSink& sink, QString* error) {
      made << name;
      for (qsizetype at = 0; at < bytes.size(); at += 1000)
        if (!sink.append(bytes.constData() + at, std::min<qsizetype>(1000, bytes.size() - at))) return false;
      if (!ok) *error = name + QStringLiteral(" cannot be made");
      return ok;
    };
  };
  const QString out = dir.filePath(QStringLiteral("OUT.pdf")), second = dir.filePath(QStringLiteral("b.pdf"));

  const auto before = listing(dir.path());
  QString error;
  EXPECT_FALSE(JobFileWriter().write({{out, {}, producer(QStringLiteral("a"), QByteArray(5000, 'a'), true)},
                                      {second, {}, producer(QStringLiteral("b"), QByteArray(10, 'b'), false)}},
                                     &error));
  EXPECT_EQ(error, QStringLiteral("b cannot be made"));
  EXPECT_EQ(made, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(listing(dir.path()), before) << "no file changed, no temporary left";

  made.clear();
  const QString pipe = dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(JobFileWriter().write({{pipe, {}, producer(QStringLiteral("p"), "to the pipe", true)},
                                      {second, {}, producer(QStringLiteral("b"), "b", false)}},
                                     &error))
      << "fails before it opens the pipe, which has no reader";
  EXPECT_EQ(made, (QStringList{QStringLiteral("p"), QStringLiteral("b")}));

  ASSERT_TRUE(JobFileWriter().write({{out, {}, producer(QStringLiteral("a"), QByteArray(5000, 'a'), true)},
                                     {second, "plain bytes"}},
                                    &error))
      << error.toStdString();
  EXPECT_EQ(readAll(out), QByteArray(5000, 'a'));
  EXPECT_EQ(readAll(second), QByteArray("plain bytes"));
}

namespace {

// A small PDF that says what it is.
QByteArray pdf(const QByteArray& what) { return "%PDF-1.4 " + what + "\n%%EOF\n"; }

// The documents of one output, as PdfFileOutput hands them over.
std::vector<JobFile> documentsOf(const QString& output, const QList<QByteArray>& contents) {
  std::vector<JobFile> files;
  for (qsizetype i = 0; i < contents.size(); ++i) {
    const QString suffix = i == 0 ? QString() : QStringLiteral("-%1").arg(i + 1);
    QString path = output;
    path.insert(path.lastIndexOf(u'.'), suffix);
    files.push_back({path, pdf(contents[i]), nullptr, output});
  }
  return files;
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// A worksheet and its answer sheet beside each other always come from one
// run: a later job on the same output removes the second document it does
// not write again, but never a file that is only named like one.
TEST(JobFiles, TheFilesOfAnOutputAlwaysComeFromOneRun) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("OUT.pdf"));
  QString error;
  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"A sheet", "A answers"}), &error)) << error.toStdString();
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("OUT-2.pdf"))), pdf("A answers"));
  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"B sheet"}), &error)) << error.toStdString();
  EXPECT_EQ(readAll(out), pdf("B sheet"));
  EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("OUT.pdf")}) << "the stale answers and the record gone";

  // Three documents, then two: only the third goes.
  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"C1", "C2", "C3"}), &error));
  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"D1", "D2"}), &error));
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("OUT-2.pdf"))), pdf("D2"));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("OUT-3.pdf"))));

  // A second document changed since its job (the teacher's own copy put there)
  // is no longer that job's, and stays.
  writeAll(dir.filePath(QStringLiteral("OUT-2.pdf")), "%PDF-1.4 kept by hand\n%%EOF\n");
  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"E1"}), &error));
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("OUT-2.pdf"))), "%PDF-1.4 kept by hand\n%%EOF\n");

  // One PDF per data file (--each): "a-2.pdf" is the sheet of "a-2.dat", an
  // output of its own, and a later job on "a.pdf" leaves it.
  const QString a = dir.filePath(QStringLiteral("a.pdf")), a2 = dir.filePath(QStringLiteral("a-2.pdf"));
  ASSERT_TRUE(JobFileWriter().write({{a, pdf("sheet of a.dat")}, {a2, pdf("sheet of a-2.dat")}}, &error));
  ASSERT_TRUE(JobFileWriter().write(documentsOf(a, {"a again"}), &error));
  EXPECT_EQ(readAll(a2), pdf("sheet of a-2.dat"));
}

// A job killed between two renames (here by a fault injected after the
// first) leaves the files of one run beside each other, never a mix; the
// next job on the same output clears its temporaries, the earlier file it
// had moved aside, its lock and its record.
TEST(JobFiles, AJobKilledBetweenItsRenamesLeavesOneRunsFilesAndTheNextClearsUp) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("OUT.pdf"));
  const QString second = dir.filePath(QStringLiteral("OUT-2.pdf"));
  QString error;
  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"A sheet", "A answers"}), &error)) << error.toStdString();

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    JobFileWriter writer;
    writer.setAfterRename([](int renamed) {
      if (renamed == 1) ::raise(SIGKILL);
    });
    QString childError;
    writer.write(documentsOf(out, {"B sheet", "B answers"}), &childError);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the job was not stopped between its renames";

  EXPECT_EQ(readAll(out), pdf("B sheet"));
  EXPECT_FALSE(QFileInfo::exists(second)) << "A's answers must not stand beside B's sheet";
  EXPECT_GT(entries(dir.path()).size(), 2) << "the killed job leaves its lock, record and leftovers";

  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"C sheet", "C answers"}), &error)) << error.toStdString();
  EXPECT_EQ(readAll(out), pdf("C sheet"));
  EXPECT_EQ(readAll(second), pdf("C answers"));
  QStringList hidden = entries(dir.path());
  hidden.removeAll(QStringLiteral("OUT.pdf"));
  hidden.removeAll(QStringLiteral("OUT-2.pdf"));
  EXPECT_EQ(hidden, QStringList{QStringLiteral(".OUT.pdf.files")}) << "only this job's record is left";
  ASSERT_TRUE(JobFileWriter().write(documentsOf(out, {"D sheet"}), &error)) << error.toStdString();
  EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("OUT.pdf")});
}

// The lock keeps two jobs' files apart; a link, folder or pipe at its name
// is never locked through nor skipped: the job stops, naming it.
TEST(JobFiles, ALockFileThatIsNoPlainFileStopsTheJob) {
  struct Case {
    const char* what;
    std::function<void(const QString& lock)> make;
  };
  const Case cases[] = {
      {"a link to a file", [](const QString& lock) { QFile::link(QStringLiteral("victim"), lock); }},
      {"a dangling link", [](const QString& lock) { QFile::link(QStringLiteral("nowhere"), lock); }},
      {"a folder", [](const QString& lock) { QDir().mkdir(lock); }},
      {"a pipe", [](const QString& lock) { ::mkfifo(QFile::encodeName(lock).constData(), 0600); }},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("victim")), "not a lock");
    c.make(dir.filePath(QStringLiteral(".OUT.pdf.lock")));
    const auto before = listing(dir.path());
    QString error;
    EXPECT_FALSE(JobFileWriter().write(twoDocuments(dir.path()), &error)) << c.what;
    EXPECT_TRUE(error.contains(QStringLiteral(".OUT.pdf.lock"))) << c.what << ": " << error.toStdString();
    EXPECT_EQ(listing(dir.path()), before) << c.what;
  }
}

// Only a file that starts and ends as a PDF is replaced without --force: a
// set whose title begins "%PDF-" is still a set.
TEST(JobFiles, OnlyAWholePdfIsReplacedUnasked) {
  struct Case {
    const char* what;
    QByteArray existing;
    bool replaced;
  };
  const Case cases[] = {
      {"a PDF", "%PDF-1.5\n...\n%%EOF", true},
      {"a PDF with line ends after its end mark", "%PDF-1.5\n...\n%%EOF\r\n \n", true},
      {"an empty file", "", true},
      {"a set titled %PDF-", "%PDF-1.5 \x8a\xbf\x8e\x9a\r\n\x8e\x4f\x94\x4e\r\n", false},
      {"a PDF cut short", "%PDF-1.5\n1 0 obj\n", false},
      {"text ending %%EOF", "notes\n%%EOF\n", false},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    writeAll(out, c.existing);
    QString error;
    EXPECT_EQ(JobFileWriter().write({{out, "%PDF-new"}}, &error), c.replaced) << c.what;
    EXPECT_EQ(readAll(out), c.replaced ? QByteArray("%PDF-new") : c.existing) << c.what;
  }
}
