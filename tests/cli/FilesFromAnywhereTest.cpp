// quillet-print with files from anywhere: other encodings, unreadable bytes,
// control characters, Shift_JIS file names, and output paths that are links,
// pipes, standard output, the data file itself or a file in a folder the user
// may not write to. Each case checks the exit status, the message, the text
// that reaches the PDF, and that no file changed that should not have.

#include "data/Cp932.h"
#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// The PDF's text in drawing order, without white space.
QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

// The first page as pixels: for text that pdftotext cannot name (the geta
// mark drawn in its vertical form has no text mapping).
QByteArray pagePixels(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"),
                                       QStringLiteral("-singlefile"), pdf});
  p.waitForFinished();
  return p.readAllStandardOutput();
}

QByteArray sjis(const char16_t* text) { return *cp932::encode(QString::fromUtf16(text)); }

QString sample() { return cp932::decode(sampleExerciseBytes()); }

}  // namespace

TEST(FilesFromAnywhere, ForeignAndHostileDataFiles) {
  struct Case {
    const char* what;
    QByteArray name;     // as the folder holds it
    QByteArray content;
    QString printed;     // text that must reach the PDF...
    QByteArray drawnAs;  // ...or a file in code page 932 whose PDF looks the same
    QString warning;     // on standard error; empty: nothing at all there
  };
  const QByteArray good = sampleExerciseBytes();
  const QByteArray rest = good.mid(good.indexOf('\n') + 1);  // all but the title
  const Case cases[] = {
      {"code page 932", "good.dat", good, QStringLiteral("三年生漢字テスト"), {}, {}},
      {"UTF-8", "u.dat", sample().toUtf8(), QStringLiteral("三年生漢字テスト"), {}, {}},
      {"UTF-8 with BOM: no mark in the title", "ub.dat", "\xEF\xBB\xBF" + sample().toUtf8(), {},
       good, {}},
      {"UTF-16 LE with BOM", "w.dat",
       QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(sample().utf16()), sample().size() * 2),
       QStringLiteral("三年生漢字テスト"), {}, {}},
      {"unreadable bytes", "bad.dat", "A\x80" "B\xFD\r\n" + rest, {}, sjis(u"A〓B〓\r\n") + rest,
       QStringLiteral("「data/bad.dat」には、読めないバイトまたは制御文字が 2 か所あります（1 行目 2 文字目、1 行目 4 文字目）。")},
      {"a colour code", "esc.dat", "\x1B[31mred\r\n" + rest, {}, sjis(u"〓[31mred\r\n") + rest,
       QStringLiteral("（1 行目 1 文字目）")},
      {"a Shift_JIS file name", sjis(u"漢字テスト.dat"), good, QStringLiteral("三年生漢字テスト"), {}, {}},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("data"));
    const QByteArray dataFolder = QFile::encodeName(dir.path()) + "/data";
    // The one file of the folder is reached by a glob, so its name's bytes
    // go to the program as they are on disk.
    {
      const QByteArray path = dataFolder + "/" + c.name;
      FILE* out = std::fopen(path.constData(), "wb");
      ASSERT_TRUE(out);
      std::fwrite(c.content.constData(), 1, size_t(c.content.size()), out);
      std::fclose(out);
    }
    const auto before = folderListing(dir.path());
    const ShellRun run = runShell(dir.path(), "\"$Q\" -o out.pdf data/*");
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
    const QString expectedErr = c.warning;
    if (expectedErr.isEmpty()) {
      EXPECT_TRUE(run.err.isEmpty()) << c.what << ": " << run.err.toStdString();
    } else {
      EXPECT_TRUE(run.err.contains(expectedErr)) << c.what << ": " << run.err.toStdString();
    }
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    if (!c.printed.isEmpty()) {
      EXPECT_TRUE(pdfText(pdf).contains(c.printed)) << c.what;
    }
    if (!c.drawnAs.isEmpty()) {
      writeAll(dir.filePath(QStringLiteral("reference.dat")), c.drawnAs);
      ASSERT_EQ(runShell(dir.path(), "\"$Q\" -o reference.pdf reference.dat").exitCode, 0);
      const QByteArray pixels = pagePixels(pdf);
      EXPECT_FALSE(pixels.isEmpty()) << c.what;
      EXPECT_EQ(pixels, pagePixels(dir.filePath(QStringLiteral("reference.pdf")))) << c.what;
      QFile::remove(dir.filePath(QStringLiteral("reference.dat")));
      QFile::remove(dir.filePath(QStringLiteral("reference.pdf")));
    }
    auto after = folderListing(dir.path());
    after.remove(QStringLiteral("out.pdf"));
    EXPECT_EQ(after, before) << c.what;
    ::unlink((dataFolder + '/' + c.name).constData());  // QTemporaryDir cannot name a Shift_JIS file
  }
}

// A folder unzipped from a Windows archive has a Shift_JIS name too: the
// data files in it, a PDF written into it, and --each into it.
TEST(FilesFromAnywhere, AFolderNamedInShiftJis) {
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path()) + '/' + sjis(u"三年生");
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  const QByteArray data = folder + '/' + sjis(u"漢字テスト.dat");
  {
    FILE* out = std::fopen(data.constData(), "wb");
    ASSERT_TRUE(out);
    const QByteArray good = sampleExerciseBytes();
    std::fwrite(good.constData(), 1, size_t(good.size()), out);
    std::fclose(out);
  }
  struct Case {
    const char* what;
    QByteArray script;
    QByteArray written;  // in the folder
  };
  // The folder is the one entry here, reached by a glob, so its name's bytes
  // reach the program as they are.
  const Case cases[] = {
      {"one file, -o into the folder", "\"$Q\" -o \"$d\"/out.pdf \"$d\"/*.dat", "out.pdf"},
      {"several files into the folder", "\"$Q\" -o \"$d\"/term.pdf \"$d\"/*.dat \"$d\"/*.dat", "term.pdf"},
      {"--each into the folder", "\"$Q\" --each -o \"$d\" \"$d\"/*.dat", sjis(u"漢字テスト.pdf")},
  };
  for (const Case& c : cases) {
    const ShellRun run = runShell(dir.path(), "d=$(echo *); " + c.script);
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
    const QByteArray written = folder + '/' + c.written;
    struct stat info {};
    EXPECT_EQ(::stat(written.constData(), &info), 0) << c.what;
    EXPECT_GT(info.st_size, 1000) << c.what;
    EXPECT_TRUE(run.out.contains(sjis(u"三年生") + '/' + c.written)) << c.what;  // the path as given
    ::unlink(written.constData());
  }
  ::unlink(data.constData());  // QTemporaryDir cannot name Shift_JIS entries
  ::rmdir(folder.constData());
}

TEST(FilesFromAnywhere, OutputPaths) {
  struct Case {
    const char* what;
    QByteArray script;
    int exitCode;
    QString says;                      // on standard error ("" = nothing)
    QStringList changed;               // entries that may differ afterwards
    std::function<void(const QString& folder, const ShellRun& run)> check;
  };
  const Case cases[] = {
      {"the data file itself", "\"$Q\" -o v.dat v.dat", 1,
       QStringLiteral("出力先「v.dat」は「v.dat」と同じファイルです。"), {}, nullptr},
      {"the data file through a link", "ln -s v.dat alias.pdf && \"$Q\" -o alias.pdf v.dat", 1,
       QStringLiteral("同じファイルです"), {QStringLiteral("alias.pdf")}, nullptr},
      {"the second document on the data file", "\"$Q\" --answers print -o w w-2", 1,
       QStringLiteral("同じファイルです"), {}, nullptr},
      {"a link is never written through", "ln -s shared/target.pdf link.pdf && \"$Q\" -o link.pdf v.dat", 1,
       QStringLiteral("「link.pdf」はシンボリックリンクです。"), {QStringLiteral("link.pdf")},
       [](const QString& f, const ShellRun&) { EXPECT_TRUE(QFileInfo(f + QStringLiteral("/link.pdf")).isSymLink()); }},
      {"with --force a link itself is replaced",
       "ln -s shared/target.pdf link.pdf && \"$Q\" --force -o link.pdf v.dat", 0, {}, {QStringLiteral("link.pdf")},
       [](const QString& f, const ShellRun&) {
         EXPECT_FALSE(QFileInfo(f + QStringLiteral("/link.pdf")).isSymLink());
         EXPECT_TRUE(readAll(f + QStringLiteral("/link.pdf")).startsWith("%PDF"));
       }},
      {"a pipe is written directly", "mkfifo p.pdf && { cat p.pdf > got & \"$Q\" -o p.pdf v.dat; r=$?; wait; exit $r; }",
       0, {}, {QStringLiteral("p.pdf"), QStringLiteral("got")},
       [](const QString& f, const ShellRun&) { EXPECT_TRUE(readAll(f + QStringLiteral("/got")).startsWith("%PDF")); }},
      {"standard output", "\"$Q\" -o - v.dat", 0, {}, {},
       [](const QString&, const ShellRun& run) {
         EXPECT_TRUE(run.out.startsWith("%PDF"));
         EXPECT_TRUE(run.out.trimmed().endsWith("%%EOF"));  // the PDF alone, no file names after it
       }},
      {"standard output and two documents", "\"$Q\" --answers print -o - v.dat", 1,
       QStringLiteral("標準出力（-o -）には 1 つしか書き出せません"), {},
       [](const QString&, const ShellRun& run) { EXPECT_TRUE(run.out.isEmpty()); }},
      {"a folder at the second document", "mkdir OUT-2.pdf && \"$Q\" --answers print -o OUT.pdf v.dat", 1,
       QStringLiteral("「OUT-2.pdf」はフォルダです。"), {QStringLiteral("OUT-2.pdf")}, nullptr},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("v.dat")), sampleExerciseBytes());
    writeAll(dir.filePath(QStringLiteral("w-2")), sampleExerciseBytes());
    writeAll(dir.filePath(QStringLiteral("OUT.pdf")), "%PDF-1.4 the user's earlier PDF\n%%EOF\n");
    QDir(dir.path()).mkdir(QStringLiteral("shared"));
    writeAll(dir.filePath(QStringLiteral("shared/target.pdf")), "%PDF-1.4 old\n%%EOF\n");
    const auto before = folderListing(dir.path());
    const ShellRun run = runShell(dir.path(), c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
    const QString expectedErr = c.says;
    if (expectedErr.isEmpty()) {
      EXPECT_TRUE(run.err.isEmpty()) << c.what << ": " << run.err.toStdString();
    } else {
      EXPECT_TRUE(run.err.contains(expectedErr)) << c.what << ": " << run.err.toStdString();
    }
    auto after = folderListing(dir.path());
    auto expected = before;
    for (const QString& name : c.changed) {
      after.remove(name);
      expected.remove(name);
    }
    EXPECT_EQ(after, expected) << c.what;
    if (c.check) c.check(dir.path(), run);
  }
}

// A file the user may write in a shared folder the user may not create files
// in. Root could create the temporary file anyway and hide the case, so as
// root the program runs as the unprivileged user "nobody".
TEST(FilesFromAnywhere, AWritableFileInAReadOnlyFolder) {
  const bool root = ::geteuid() == 0;
  QStringList asUser;
  if (root) {
    asUser = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
              QStringLiteral("--clear-groups")};
    if (runShell(QDir::tempPath(), "true", asUser).exitCode != 0)
      GTEST_SKIP() << "setpriv cannot run a program as nobody here";
    // A build folder under a home folder closed to others (a clone in
    // /root) holds a program nobody cannot reach.
    if (const ShellRun reach = runShell(QDir::tempPath(), "\"$Q\" --version", asUser); reach.exitCode != 0)
      GTEST_SKIP() << "nobody cannot run " QUILLET_BINARY_DIR "/cli/quillet-print here ("
                   << reach.err.trimmed().toStdString() << ")";
  }
  QByteArray base = QFile::encodeName(QDir::tempPath()) + "/quillet-rofolder-XXXXXX";
  ASSERT_NE(::mkdtemp(base.data()), nullptr);
  const QString folder = QFile::decodeName(base);
  writeAll(folder + QStringLiteral("/v.dat"), sampleExerciseBytes());
  QDir(folder).mkdir(QStringLiteral("shared"));
  const QString file = folder + QStringLiteral("/shared/OUT.pdf");
  writeAll(file, "%PDF-1.4" + QByteArray(100000, 'x') + "\n%%EOF\n");  // longer than the PDF: the tail must go
  if (root) ::chown(QFile::encodeName(file).constData(), 65534, 65534);
  ::chmod(QFile::encodeName(file).constData(), 0644);
  ::chmod(QFile::encodeName(folder + QStringLiteral("/shared")).constData(), 0555);
  ::chmod(base.constData(), 0755);
  ::chmod(QFile::encodeName(folder + QStringLiteral("/v.dat")).constData(), 0644);

  const ShellRun run = runShell(folder, "\"$Q\" -o shared/OUT.pdf v.dat", asUser);
  const QByteArray written = readAll(file);
  const QStringList entries = QDir(folder + QStringLiteral("/shared")).entryList(QDir::Files | QDir::Hidden);
  ::chmod(QFile::encodeName(folder + QStringLiteral("/shared")).constData(), 0755);
  QDir(folder).removeRecursively();

  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(written.startsWith("%PDF")) << written.left(20).toStdString();
  EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(entries, QStringList{QStringLiteral("OUT.pdf")});
}
