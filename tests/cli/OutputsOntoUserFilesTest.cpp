// Every front end on the command line (quillet-print and each command of
// quillet-set that writes) pointed at the files a teacher would lose: the
// window's working copy in three letter cases and through a link, an input,
// another set, a file that is no PDF, a set titled "%PDF-", a link to a set,
// and "-". Each is refused with a message naming it and every file stays as
// it was; --force replaces only what a user may give up (another set, a
// non-PDF, a link: the link itself, never what it points to), and "-" is the
// standard output.

#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

enum Outcome { Refused, RefusedUnlessForced };

struct Target {
  const char* name;
  Outcome outcome;
  const char* says;
  bool isInput = false;  // the command's own input (make has none)
};

const Target kTargets[] = {
    {"quil.da1", Refused, "作業用ファイル"},
    {"QUIL.DA1", Refused, "作業用ファイル"},
    {"Quil.Da1", Refused, "作業用ファイル"},
    {"wc-link.dat", Refused, "作業用ファイル"},
    {"in.dat", Refused, "", true},
    {"in-link.dat", Refused, "", true},
    {"other.dat", RefusedUnlessForced, ""},
    {"notes.pdf", RefusedUnlessForced, ""},
    {"title.dat", RefusedUnlessForced, ""},
    {"set-link.dat", RefusedUnlessForced, "シンボリックリンク"},
};

void makeFolder(const QString& folder) {
  writeAll(folder + QStringLiteral("/in.dat"), sampleExerciseBytes());
  writeAll(folder + QStringLiteral("/quil.da1"), sampleExerciseBytes() + "\r\n");
  writeAll(folder + QStringLiteral("/other.dat"), sampleExerciseBytes().replace("\x8a\xbf", "\x8e\x9a"));
  writeAll(folder + QStringLiteral("/notes.pdf"), "a teacher's notes, no PDF");
  writeAll(folder + QStringLiteral("/title.dat"), "%PDF-1.4 " + sampleExerciseBytes());
  QFile::link(QStringLiteral("quil.da1"), folder + QStringLiteral("/wc-link.dat"));
  QFile::link(QStringLiteral("other.dat"), folder + QStringLiteral("/set-link.dat"));
  QFile::link(QStringLiteral("in.dat"), folder + QStringLiteral("/in-link.dat"));
}

QByteArray setProgram() { return QByteArray(QUILLET_BINARY_DIR "/cli/quillet-set"); }

// The command lines that write a set, each with "OUT" for the output.
struct SetCommand {
  const char* what;
  QByteArray arguments;
  bool needsDictionaries;
};
const SetCommand kSetCommands[] = {
    {"retest", "retest in.dat:1,2 -o OUT", false},
    {"ruby", "ruby --grade 1 -o OUT in.dat", true},
    {"make", "make --grade 3 --kanji 駅 --seed 1 -o OUT", true},
};

// Runs one case in a fresh folder and checks what changed.
void runCase(const QByteArray& script, const Target& t, bool forced, const char* what) {
  SCOPED_TRACE(std::string(what) + " onto " + t.name + (forced ? " --force" : ""));
  QTemporaryDir dir;
  makeFolder(dir.path());
  const auto before = folderListing(dir.path());
  const ShellRun run = runShell(dir.path(), script);
  if (run.exitCode == 1 && run.err.contains(u"Debian")) GTEST_SKIP() << run.err.toStdString();
  auto after = folderListing(dir.path());
  const bool replaced = forced && t.outcome == RefusedUnlessForced;
  if (!replaced) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(t.name))) << "names the file: " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(t.says))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(after, before);
    return;
  }
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString name = QString::fromLatin1(t.name);
  EXPECT_FALSE(QFileInfo(dir.filePath(name)).isSymLink()) << "the link itself is replaced";
  EXPECT_NE(after.take(name), before.value(name));
  auto rest = before;
  rest.remove(name);
  EXPECT_EQ(after, rest) << "nothing else changed, a link's target least of all";
}

}  // namespace

TEST(OutputsOntoUserFiles, EveryQuilletSetCommandRefusesThemUnlessForced) {
  for (const SetCommand& command : kSetCommands) {
    for (const Target& t : kTargets) {
      if (t.isInput && QByteArray(command.what) == "make") continue;
      for (const bool forced : {false, true}) {
        QByteArray arguments = command.arguments;
        arguments.replace("OUT", t.name);
        const QByteArray script = "\"" + setProgram() + "\" " + arguments + (forced ? " --force" : "");
        runCase(script, t, forced, command.what);
        if (IsSkipped()) return;
      }
    }
  }
}

TEST(OutputsOntoUserFiles, QuilletPrintRefusesThemUnlessForced) {
  for (const Target& t : kTargets) {
    for (const bool forced : {false, true}) {
      const QByteArray script = QByteArray("\"$Q\" ") + (forced ? "--force " : "") + "-o " + t.name + " in.dat";
      runCase(script, t, forced, "quillet-print");
    }
  }
}

// "-o -" writes the set or the PDF to the standard output and no file.
TEST(OutputsOntoUserFiles, DashIsTheStandardOutput) {
  for (const SetCommand& command : kSetCommands) {
    SCOPED_TRACE(command.what);
    QTemporaryDir dir;
    makeFolder(dir.path());
    const auto before = folderListing(dir.path());
    const ShellRun run = runShell(dir.path(), "\"" + setProgram() + "\" " + QByteArray(command.arguments).replace("OUT", "-"));
    if (run.exitCode == 1 && run.err.contains(u"Debian")) continue;
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count("\r\n"), 23) << "the set alone, nothing said among its lines";
    EXPECT_EQ(folderListing(dir.path()), before);
  }
  QTemporaryDir dir;
  makeFolder(dir.path());
  const auto before = folderListing(dir.path());
  const ShellRun print = runShell(dir.path(), "\"$Q\" -o - in.dat");
  EXPECT_EQ(print.exitCode, 0) << print.err.toStdString();
  EXPECT_TRUE(print.out.startsWith("%PDF-"));
  EXPECT_EQ(folderListing(dir.path()), before);
}

// A worksheet and answer sheet printed together, then the worksheet alone:
// the answers of the first run go, so the pair beside each other is never
// two runs'; one PDF per data file (--each) is never taken for such a pair.
TEST(OutputsOntoUserFiles, AStaleSecondDocumentIsRemoved) {
  QTemporaryDir dir;
  makeFolder(dir.path());
  ASSERT_EQ(runShell(dir.path(), "\"$Q\" --answers print -o OUT.pdf in.dat").exitCode, 0);
  ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("OUT-2.pdf"))));
  const ShellRun alone = runShell(dir.path(), "\"$Q\" -o OUT.pdf other.dat");
  EXPECT_EQ(alone.exitCode, 0) << alone.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("OUT-2.pdf"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".OUT.pdf.lock"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".OUT.pdf.files"))));

  QDir(dir.path()).mkdir(QStringLiteral("each"));
  writeAll(dir.filePath(QStringLiteral("a.dat")), sampleExerciseBytes());
  writeAll(dir.filePath(QStringLiteral("a-2.dat")), sampleExerciseBytes());
  ASSERT_EQ(runShell(dir.path(), "\"$Q\" --each -o each a.dat a-2.dat").exitCode, 0);
  const QByteArray second = readAll(dir.filePath(QStringLiteral("each/a-2.pdf")));
  ASSERT_FALSE(second.isEmpty());
  ASSERT_EQ(runShell(dir.path(), "\"$Q\" -o each/a.pdf in.dat").exitCode, 0);
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("each/a-2.pdf"))), second);
}

// quillet-print never writes beside the sets: it prints them where they are.
TEST(OutputsOntoUserFiles, QuilletPrintPrintsAnExampleInAReadOnlyFolder) {
  SmallDisk disk(1024);
  if (!disk.available()) GTEST_SKIP() << disk.skipReason().toStdString();
  writeAll(disk.path() + QStringLiteral("/grade1-kanji.dat"), readAll(QStringLiteral(QUILLET_SOURCE_DIR "/examples/grade1-kanji.dat")));
  ASSERT_TRUE(disk.makeReadOnly());
  QTemporaryDir out;
  const ProgramRun run = runQuilletPrint({QStringLiteral("--answers"), QStringLiteral("print"), QStringLiteral("-o"),
                                          out.filePath(QStringLiteral("sheet.pdf")),
                                          disk.path() + QStringLiteral("/grade1-kanji.dat")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(readAll(out.filePath(QStringLiteral("sheet.pdf"))).startsWith("%PDF-"));
  EXPECT_TRUE(readAll(out.filePath(QStringLiteral("sheet-2.pdf"))).startsWith("%PDF-"));
}
