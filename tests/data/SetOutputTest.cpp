// Where a set may be written (data/SetOutput): never over the working copy
// (any letter case, any link), an input, a folder or a device; an existing
// file or link only when the user allowed it, and then the link itself is
// replaced, never what it points to; a free name is only ever made, not
// replaced, even when a file appears there meanwhile.

#include "data/AtomicFile.h"
#include "data/SetOutput.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Every entry of a folder: a link's target, a file's bytes.
QMap<QString, QByteArray> contents(const QString& folder) {
  QMap<QString, QByteArray> out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    out.insert(info.fileName(), info.isSymLink() ? "link -> " + info.symLinkTarget().toUtf8()
                                : info.isFile()  ? readAll(path)
                                                 : QByteArray("other"));
  }
  return out;
}

struct Folder {
  Folder() {
    writeAll(path("quil.da1"), "the window's working copy");
    writeAll(path("in.dat"), "the set read");
    writeAll(path("other.dat"), "another teacher's set");
    writeAll(path("notes.pdf"), "not a PDF at all");
    writeAll(path("title.dat"), "%PDF-1.4 a set titled so\r\n%%EOF\r\n");
    QFile::link(QStringLiteral("quil.da1"), path("wc-link.dat"));
    QFile::link(QStringLiteral("other.dat"), path("set-link.dat"));
    QFile::link(QStringLiteral("in.dat"), path("in-link.dat"));
    QDir(dir.path()).mkdir(QStringLiteral("sub.dat"));
    ::mkfifo(QFile::encodeName(path("pipe.dat")).constData(), 0600);
  }
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
};

}  // namespace

TEST(SetOutput, WhatStandsAtTheOutputDecidesWhetherASetIsWritten) {
  enum Outcome { Refused, RefusedUnlessAllowed, Written };
  struct Case {
    const char* name;
    Outcome outcome;
    const char* says;  // in the refusal
  };
  const Case cases[] = {
      {"quil.da1", Refused, "作業用ファイル"},
      {"QUIL.DA1", Refused, "作業用ファイル"},
      {"Quil.Da1", Refused, "作業用ファイル"},
      {"wc-link.dat", Refused, "作業用ファイル"},
      {"in.dat", Refused, "読み込むファイル"},
      {"in-link.dat", Refused, "読み込むファイル"},
      {"sub.dat", Refused, "フォルダ"},
      {"pipe.dat", Refused, "名前付きパイプ"},
      {"other.dat", RefusedUnlessAllowed, "もうあります"},
      {"notes.pdf", RefusedUnlessAllowed, "もうあります"},
      {"title.dat", RefusedUnlessAllowed, "もうあります"},
      {"set-link.dat", RefusedUnlessAllowed, "シンボリックリンク"},
      {"-", Written, ""},  // a file named "-" where no standard output is meant
      {"new.dat", Written, ""},
  };
  for (const ExistingSet existing : {ExistingSet::Refuse, ExistingSet::Replace}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (existing == ExistingSet::Replace ? " (allowed)" : ""));
      Folder f;
      const auto before = contents(f.dir.path());
      SetOutput output{f.path(c.name), {f.path("in.dat")}, existing, false, QStringLiteral("（--force）")};
      QString error;
      const bool written = writeSetFile(output, "the new set", &error);
      const bool expected = c.outcome == Written || (c.outcome == RefusedUnlessAllowed && existing == ExistingSet::Replace);
      EXPECT_EQ(written, expected) << error.toStdString();
      auto after = contents(f.dir.path());
      if (!expected) {
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.name))) << "names the file: " << error.toStdString();
        EXPECT_EQ(after, before);
        continue;
      }
      // The name itself now holds the set, a plain file (a link replaced, not followed).
      EXPECT_FALSE(QFileInfo(f.path(c.name)).isSymLink());
      EXPECT_EQ(after.take(QString::fromLatin1(c.name)), "the new set");
      auto rest = before;
      rest.remove(QString::fromLatin1(c.name));
      EXPECT_EQ(after, rest) << "nothing else changed";
    }
  }
}

TEST(SetOutput, DashIsTheStandardOutputOnlyWhenAskedFor) {
  Folder f;
  const auto before = contents(f.dir.path());
  const SetOutputPlan plan = planSetOutput({QStringLiteral("-"), {}, ExistingSet::Refuse, true, {}});
  EXPECT_EQ(plan.verdict, SetOutputVerdict::Free);
  EXPECT_TRUE(plan.standardOutput);
  EXPECT_EQ(contents(f.dir.path()), before);
}

TEST(SetOutput, AFreeNameIsOnlyMadeNeverReplaced) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("made.dat"));
  QString error;
  ASSERT_TRUE(writeFileAtomically(path, "first", &error, ExistingFile::Keep)) << error.toStdString();
  // A file that appeared after the name was found free stays.
  EXPECT_FALSE(writeFileAtomically(path, "second", &error, ExistingFile::Keep));
  EXPECT_TRUE(error.contains(QStringLiteral("もうあります"))) << error.toStdString();
  EXPECT_EQ(readAll(path), "first");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("made.dat")});
}
